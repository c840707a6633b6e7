// The chart's description drawn through cairo.
#include "console/render/module/chart_picture.h"

#include "console/render/module/picture_page.h"

namespace console::render {

WriteError writeChartPicture(int fd, Format format, PictureSize size,
                             const GraphicsScreen& screen) {
  return writePage(fd, format, chartDrawing(size, screen));
}

WriteError writeChartPictureFile(const std::string& path, Format format, PictureSize size,
                                 const GraphicsScreen& screen) {
  return writePageFile(path, format, chartDrawing(size, screen));
}

Encoded chartPictureBytes(Format format, PictureSize size, const GraphicsScreen& screen) {
  return pageBytes(format, chartDrawing(size, screen));
}

std::vector<std::uint8_t> chartRgba(PictureSize size, const GraphicsScreen& screen) {
  return paintRgba(chartDrawing(size, screen));
}

std::vector<std::uint8_t> chartRgbaFilling(PictureSize size, const GraphicsScreen& screen) {
  if (size.width <= 0 || size.height <= 0) return {};
  return paintRgba(chartDrawingFilling(size, screen));
}

}  // namespace console::render
