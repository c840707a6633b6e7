// The cairo outputs of a picture's description: the page painted white, the items drawn in order
// and written as PDF or PNG, or kept as pixels. In the raster outputs (PNG and pixels) lines are
// snapped to whole pixels, so that a one-pixel line is exactly its colour: a horizontal or
// vertical line lies on whole pixel rows or columns (any width, rounded to whole pixels), a
// slanted line narrower than one and a half pixels is drawn one pixel to a column (or row) at its
// full colour; wider slanted lines, fills, discs and text keep their smooth edges.
#pragma once

#include <cstdint>
#include <vector>

#include "console/render/drawing.h"
#include "console/render/picture.h"

namespace console::render {

// Writes the page to the open descriptor, which stays open (an SVG through the SVG writer).
WriteError writePage(int fd, Format format, const Drawing& drawing);

// The page as 8-bit RGBA, row by row from the top, width * 4 bytes a row, all opaque; empty when
// the page cannot be drawn.
std::vector<std::uint8_t> paintRgba(const Drawing& drawing);

}  // namespace console::render
