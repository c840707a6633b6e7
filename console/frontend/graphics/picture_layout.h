// Where the picture of the graphics screen goes in the terminal window and the bytes that show
// and remove it: pure logic, no I/O.
#pragma once

#include <string>

#include "console/frontend/graphics/graphics_choice.h"
#include "console/frontend/graphics/rgba_view.h"

namespace console::graphics {

// The cells the screen occupies and the picture's size in pixels. In a window of 25 rows or more
// the 80x25 screen is centred (the odd row or column left over goes below and to the right); in
// one of 24 rows the whole chart is scaled to the 24 rows' height.
struct PictureArea {
  int left = 0;  // cells left of the area (0-based column of its first cell)
  int top = 0;   // rows above it
  int columns = 0;
  int rows = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
  bool operator==(const PictureArea&) const = default;
};

// The area for a window of `windowColumns` x `windowRows` cells of `cell` pixels; an empty area
// (zero size) when the window is smaller than 80x24.
PictureArea pictureArea(int windowColumns, int windowRows, CellPixels cell);

// The bytes that show the picture over the area, never scrolling the terminal. Sixel: sixel
// scrolling off (DECSDM), so the image starts at the screen's top-left corner and the area's
// place is its transparent margin. Kitty: the cursor to the area's first cell, the image scaled to
// the area's cells, the cursor left there (the caller puts it back where curses has it). `imageId`
// names the kitty image.
std::string showPicture(GraphicsForm form, const RgbaView& picture, const PictureArea& area,
                        int colourRegisters, int imageId);

// The bytes that take the picture away again: kitty deletes the image; a sixel image is part of
// the screen's cells, so the screen is erased (the caller then draws every cell again) and sixel
// scrolling goes back to the terminal's default.
std::string removePicture(GraphicsForm form, int imageId);

}  // namespace console::graphics
