// The graphics screen as a picture: its display list drawn with cairo at any size, the same
// geometry and texts in the same cells as the screen, but vector and coloured by role: the frame
// black, the grid thin light grey in its own dashes, each spur line with its letters and legend
// entry in a colour of its own, the filter outlines in one further colour, clipped to the chart
// square (the frame) where the screen lets them run into the margins. On a chart weighted by the
// products' levels, each spur line's colour and width are its level band's, with a small legend
// of the bands where it covers no text. The screen's dots are
// twice as high as wide, so the picture's aspect is 640 by 400.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/model/chart_palette.h"
#include "console/model/graphics_screen.h"
#include "console/render/picture.h"
#include "console/render/picture_module.h"

namespace console::render {

inline constexpr double kChartAspect = 640.0 / 400.0;

// The colour an element is drawn in: on a levelled chart a spur product's line, labels and legend
// entry in its level band's colour (chart_palette.h), else by role and product.
Rgb chartInk(const DrawnElement& element);

// The width of a line or box in dot widths: a levelled spur line its band's, the grid half a
// dot, anything else one dot.
double chartLineWidth(const DrawnElement& element);

// Writes the picture to the open descriptor (which stays open), or creates the file.
WriteError writeChartPicture(int fd, Format format, PictureSize size, const GraphicsScreen& screen);
WriteError writeChartPictureFile(const std::string& path, Format format, PictureSize size,
                                 const GraphicsScreen& screen);

// The picture's bytes, or what went wrong inside cairo.
Encoded chartPictureBytes(Format format, PictureSize size, const GraphicsScreen& screen);

// The picture as 8-bit RGBA pixels, width * 4 bytes a row from the top.
std::vector<std::uint8_t> chartRgba(PictureSize size, const GraphicsScreen& screen);

// The same, but filling the whole size: the dots scaled across and down each by its own factor,
// so that the picture lies over a terminal's cells (which need not be twice as high as wide)
// with each text cell on its own.
std::vector<std::uint8_t> chartRgbaFilling(PictureSize size, const GraphicsScreen& screen);

}  // namespace console::render
