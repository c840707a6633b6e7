// Placing the picture of the graphics screen in the terminal window.
#include "console/frontend/graphics/picture_layout.h"

#include "console/frontend/graphics/kitty_encoder.h"
#include "console/model/text_screen.h"

namespace console::graphics {

// Works out where the picture goes and builds the bytes that show or remove it, leaving the
// sending to the caller. The area from pictureArea() gives showPicture() the cursor position and,
// for kitty, the cells to scale to. An empty area means that the window is too small or the cell
// unusable.
PictureArea pictureArea(GraphicsForm form, int windowColumns, int windowRows, CellPixels cell) {
  if (windowColumns < kColumns || windowRows < kRows - 1 || !usableCell(cell)) return {};
  PictureArea area;
  area.columns = kColumns;
  area.rows = windowRows >= kRows ? kRows : kRows - 1;
  area.left = (windowColumns - area.columns) / 2;
  area.top = (windowRows - area.rows) / 2;
  const bool reachesLastRow = area.top + area.rows >= windowRows;
  // In 25 rows a sixel picture gets 24, since top 0 plus 25 reaches the end; in 26 rows top is
  // still 0 (1 / 2) and it keeps all 25.
  area.pictureRows = form == GraphicsForm::Sixel && reachesLastRow ? area.rows - 1 : area.rows;
  area.pixelWidth = area.columns * cell.width;
  area.pixelHeight = area.rows * cell.height;
  return area;
}

std::string showPicture(GraphicsForm form, const RgbaView& picture, const PictureArea& area,
                        int colourRegisters, int imageId, const SixelEncoder& sixel) {
  if (picture.width <= 0 || picture.height <= 0) return {};
  // Terminal positions count from 1, so left 20 and top 7 become row 8, column 21.
  const std::string toFirstCell =
      "\x1B[" + std::to_string(area.top + 1) + ";" + std::to_string(area.left + 1) + "H";
  if (form == GraphicsForm::Sixel) {
    const std::string image = sixel(picture, colourRegisters);
    return image.empty() ? std::string{} : toFirstCell + image;
  }
  if (form == GraphicsForm::Kitty) {
    return toFirstCell +
           encodeKitty(picture, KittyPlacement{imageId, area.columns, area.pictureRows});
  }
  return {};
}

std::string removePicture(GraphicsForm form, int imageId) {
  if (form == GraphicsForm::Kitty) return kittyDelete(imageId);
  if (form == GraphicsForm::Sixel) return "\x1B[2J";
  return {};
}

}  // namespace console::graphics
