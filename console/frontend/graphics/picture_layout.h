// Where the picture of the graphics screen goes in the terminal window and the bytes that show
// and remove it: pure logic, no I/O.
#pragma once

#include <functional>
#include <string>

#include "console/frontend/graphics/graphics_choice.h"
#include "console/render/rgba_view.h"

namespace console::graphics {

// The cells the screen occupies and the picture over them. In a window of 25 rows or more the
// 80x25 screen is centred (the odd row or column left over goes below and to the right); in one
// of 24 rows the whole chart is scaled to the 24 rows' height.
//
// A sixel image starts at the cursor and, once drawn, moves the cursor to the row below it: an
// image down to the window's last row would scroll the terminal. So where the screen reaches the
// last row, a sixel picture covers the rows above it and the last row stays text (on the chart
// it holds only text: the second frequency scale and the legend's last entry). Turning sixel
// scrolling off (DECSDM) is no way out: xterm then draws from the screen's top-left corner and
// cuts the image off a few pixels into the last row.
struct PictureArea {
  int left = 0;  // cells left of the area (0-based column of its first cell)
  int top = 0;   // rows above it
  int columns = 0;
  int rows = 0;
  int pictureRows = 0;  // the rows the picture covers, from the area's top
  int pixelWidth = 0;   // the whole area's size in pixels: the picture is drawn at this size
  int pixelHeight = 0;  // and cut to its rows
  bool operator==(const PictureArea&) const = default;
};

// The area for a window of `windowColumns` x `windowRows` cells of `cell` pixels; an empty area
// (zero size) when the window is smaller than 80x24 or the cell is no usableCell().
PictureArea pictureArea(GraphicsForm form, int windowColumns, int windowRows, CellPixels cell);

// The sixel image of a picture for the terminal's colour registers; "" when there is none.
using SixelEncoder = std::function<std::string(const RgbaView& picture, int colourRegisters)>;

// The bytes that show the picture (of the area's pictureRows) over the area, the cursor moved to
// the area's first cell for it (the caller puts it back where curses has it). Sixel: as `sixel`
// encodes it; nothing when it gives nothing. Kitty: the image scaled to the cells, the cursor not
// moved by it. `imageId` names the kitty image.
std::string showPicture(GraphicsForm form, const RgbaView& picture, const PictureArea& area,
                        int colourRegisters, int imageId, const SixelEncoder& sixel);

// The bytes that take the picture away again: kitty deletes the image; a sixel image is part of
// the screen's cells, so the screen is erased (the caller then draws every cell again).
std::string removePicture(GraphicsForm form, int imageId);

}  // namespace console::graphics
