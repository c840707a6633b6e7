// A curve plot's description drawn through cairo.
#include "console/render/module/curve_plot.h"

#include "console/render/curve_drawing.h"
#include "console/render/module/picture_page.h"

namespace console::render {

Encoded curvePlotBytes(Format format, PictureSize size, const CurvePlot& plot) {
  return pageBytes(format, curveDrawing(size, plot));
}

std::vector<std::uint8_t> curvePlotRgba(PictureSize size, const CurvePlot& plot) {
  return paintRgba(curveDrawing(size, plot));
}

}  // namespace console::render
