// The Bode plot's description drawn through cairo.
#include "console/render/module/bode_plot.h"

#include "console/render/module/picture_page.h"

namespace console::render {

// Each entry point builds its own Drawing with bodeDrawing and hands it to a page helper, which
// writes a file, paints RGBA pixels or encodes bytes; equal size and plot give equal input to
// each.
WriteError writeBodePlotFile(const std::string& path, Format format, PictureSize size,
                             const BodePlot& plot) {
  return writePageFile(path, format, bodeDrawing(size, plot));
}

std::vector<std::uint8_t> bodeRgba(PictureSize size, const BodePlot& plot) {
  return paintRgba(bodeDrawing(size, plot));
}

Encoded bodePlotBytes(Format format, PictureSize size, const BodePlot& plot) {
  return pageBytes(format, bodeDrawing(size, plot));
}

}  // namespace console::render
