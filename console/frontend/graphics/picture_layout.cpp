// Placing the picture of the graphics screen in the terminal window.
#include "console/frontend/graphics/picture_layout.h"

#include "console/frontend/graphics/kitty_encoder.h"
#include "console/frontend/graphics/sixel_encoder.h"
#include "console/model/text_screen.h"

namespace console::graphics {

PictureArea pictureArea(int windowColumns, int windowRows, CellPixels cell) {
  if (windowColumns < kColumns || windowRows < kRows - 1) return {};
  PictureArea area;
  area.columns = kColumns;
  area.rows = windowRows >= kRows ? kRows : kRows - 1;
  area.left = (windowColumns - area.columns) / 2;
  area.top = (windowRows - area.rows) / 2;
  area.pixelWidth = area.columns * cell.width;
  area.pixelHeight = area.rows * cell.height;
  return area;
}

std::string showPicture(GraphicsForm form, const RgbaView& picture, const PictureArea& area,
                        int colourRegisters, int imageId) {
  if (picture.width <= 0 || picture.height <= 0) return {};
  if (form == GraphicsForm::Sixel) {
    const int cellWidth = area.pixelWidth / area.columns;
    const int cellHeight = area.pixelHeight / area.rows;
    return "\x1B[?80h" +
           encodeSixel(picture, colourRegisters, area.left * cellWidth, area.top * cellHeight);
  }
  if (form == GraphicsForm::Kitty) {
    return "\x1B[" + std::to_string(area.top + 1) + ";" + std::to_string(area.left + 1) + "H" +
           encodeKitty(picture, KittyPlacement{imageId, area.columns, area.rows});
  }
  return {};
}

std::string removePicture(GraphicsForm form, int imageId) {
  if (form == GraphicsForm::Kitty) return kittyDelete(imageId);
  // Sixel scrolling back to the terminal's default as well.
  if (form == GraphicsForm::Sixel) return "\x1B[?80l\x1B[2J";
  return {};
}

}  // namespace console::graphics
