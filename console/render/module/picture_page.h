// The cairo outputs of a picture's description: the page painted white, the items drawn in order
// and written as PDF or PNG, or kept as pixels. In the raster outputs (PNG and pixels) lines are
// snapped to whole pixels, so that a one-pixel line is exactly its colour: a horizontal or
// vertical line lies on whole pixel rows or columns (any width, rounded to whole pixels), a
// slanted line narrower than one and a half pixels is drawn one pixel to a column (or row) at its
// full colour; wider slanted lines, fills, discs and text keep their smooth edges.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/render/drawing.h"
#include "console/render/picture.h"
#include "console/render/picture_module.h"

namespace console::render {

// The page's bytes in the format (an SVG through the SVG writer), or the reason for failing.
Encoded pageBytes(Format format, const Drawing& drawing);

// Writes the page to the open descriptor, which stays open.
WriteError writePage(int fd, Format format, const Drawing& drawing);

// Creates or truncates the file and writes the page to it.
WriteError writePageFile(const std::string& path, Format format, const Drawing& drawing);

// The page as 8-bit RGBA, row by row from the top, width * 4 bytes a row, all opaque; empty when
// the page cannot be drawn.
std::vector<std::uint8_t> paintRgba(const Drawing& drawing);

// Frees what cairo and fontconfig keep for the whole process (font caches, the default
// configuration), so that a leak check at exit sees nothing of theirs. Call with no picture being
// drawn; drawing afterwards sets them up again.
void releaseStaticData();

}  // namespace console::render
