// A command's picture: SVG here, PDF and PNG through the picture module.
#include "console/batch/picture_drawing.h"

#include "console/model/errors.h"
#include "console/render/bode_drawing.h"
#include "console/render/chart_drawing.h"
#include "console/render/curve_drawing.h"
#include "console/render/svg_writer.h"

namespace console::batch {

const render::PictureModule& pictureModule(render::PictureLibrary& library) {
  const render::PictureModule* module = library.load();
  if (module == nullptr) throw FatalError{"--image: " + library.failure()};
  return *module;
}

void preparePicture(render::PictureLibrary& library, const PictureOptions& picture) {
  if (!picture.image.empty() && picture.format != render::Format::Svg) pictureModule(library);
}

render::Encoded chartPicture(render::PictureLibrary& library, const PictureOptions& picture,
                             const GraphicsScreen& screen) {
  if (picture.format == render::Format::Svg) {
    return {render::svgDocument(render::chartDrawing(picture.size, screen)), {}};
  }
  return pictureModule(library).chartFile(picture.format, picture.size, screen);
}

render::Encoded bodePicture(render::PictureLibrary& library, const PictureOptions& picture,
                            const render::BodePlot& plot) {
  if (picture.format == render::Format::Svg) {
    return {render::svgDocument(render::bodeDrawing(picture.size, plot)), {}};
  }
  return pictureModule(library).bodeFile(picture.format, picture.size, plot);
}

render::Encoded curvePicture(render::PictureLibrary& library, const PictureOptions& picture,
                             const render::CurvePlot& plot) {
  if (picture.format == render::Format::Svg) {
    return {render::svgDocument(render::curveDrawing(picture.size, plot)), {}};
  }
  return pictureModule(library).curveFile(picture.format, picture.size, plot);
}

void writePicture(PictureFile& file, const render::Encoded& picture) {
  file.finish(picture ? render::writeBytes(file.fd(), picture.bytes)
                      : render::WriteError{-1, picture.error});
}

}  // namespace console::batch
