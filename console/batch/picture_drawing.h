// Drawing a command's picture: an SVG written directly from the picture's description, a PDF or
// PNG through the picture module, which is loaded before the command writes anything (a module
// that cannot be loaded ends the command as a file that cannot be written does: FatalError,
// status 1, one line); and the picture's bytes written to its file.
#pragma once

#include "console/batch/picture_options.h"
#include "console/model/graphics_screen.h"
#include "console/render/bode_data.h"
#include "console/render/curve_data.h"
#include "console/render/picture_library.h"

namespace console::batch {

// The loaded module; FatalError naming --image and the reason when it cannot be loaded.
const render::PictureModule& pictureModule(render::PictureLibrary& library);

// Loads the module when the picture asked for needs it (a PDF or a PNG; an SVG does not), with
// the same fault.
void preparePicture(render::PictureLibrary& library, const PictureOptions& picture);

// The chart's, the Bode plot's or a curve plot's picture in the format and size asked for.
render::Encoded chartPicture(render::PictureLibrary& library, const PictureOptions& picture,
                             const GraphicsScreen& screen);
render::Encoded bodePicture(render::PictureLibrary& library, const PictureOptions& picture,
                            const render::BodePlot& plot);
render::Encoded curvePicture(render::PictureLibrary& library, const PictureOptions& picture,
                             const render::CurvePlot& plot);

// Writes the bytes to the file and finishes it; a picture that could not be drawn is reported as
// the file not written, with the reason.
void writePicture(PictureFile& file, const render::Encoded& picture);

}  // namespace console::batch
