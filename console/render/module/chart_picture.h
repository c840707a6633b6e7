// The graphics screen's picture (its description in chart_drawing.h) drawn through cairo: a
// file's bytes in any format, a file written, RGBA pixels for the page or filling a terminal's
// cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/model/graphics_screen.h"
#include "console/render/chart_drawing.h"
#include "console/render/picture.h"
#include "console/render/picture_module.h"

namespace console::render {

// Writes the picture to the open descriptor (which stays open), or creates the file.
WriteError writeChartPicture(int fd, Format format, PictureSize size, const GraphicsScreen& screen);
WriteError writeChartPictureFile(const std::string& path, Format format, PictureSize size,
                                 const GraphicsScreen& screen);

// The picture's bytes, or what went wrong inside cairo.
Encoded chartPictureBytes(Format format, PictureSize size, const GraphicsScreen& screen);

// The picture as 8-bit RGBA pixels, width * 4 bytes a row from the top.
std::vector<std::uint8_t> chartRgba(PictureSize size, const GraphicsScreen& screen);

// The same, filling the whole size (chartDrawingFilling).
std::vector<std::uint8_t> chartRgbaFilling(PictureSize size, const GraphicsScreen& screen);

}  // namespace console::render
