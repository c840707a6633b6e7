// Keeping the picture over the cells in step with the graphics screen.
#include "console/frontend/graphics/picture_overlay.h"

#include <utility>

#include "console/frontend/graphics/kitty_encoder.h"

namespace console::graphics {
namespace {

// The kitty image of the graphics screen; one at a time.
constexpr int kImageId = 1;

// FNV-1a over the dots, eight at a time.
std::uint64_t dotsHash(const GraphicsScreen& screen) {
  std::uint64_t hash = 14695981039346656037ull;
  for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
    for (int x = 0; x < GraphicsScreen::kWidth; x += 8) {
      unsigned byte = 0;
      for (int k = 0; k < 8; ++k) byte = byte << 1 | (screen.dot(x + k, y) ? 1u : 0u);
      hash = (hash ^ byte) * 1099511628211ull;
    }
  }
  return hash;
}

}  // namespace

PictureOverlay::PictureOverlay(GraphicsSetup setup, ScreenRenderer renderer, SixelEncoder sixel)
    : setup_(setup), renderer_(std::move(renderer)), sixel_(std::move(sixel)) {}

bool PictureOverlay::active() const {
  return setup_.form == GraphicsForm::Sixel || setup_.form == GraphicsForm::Kitty;
}

std::string PictureOverlay::update(const Display& display, int windowColumns, int windowRows,
                                   CellPixels cell, bool& repaint) {
  repaint = false;
  if (!active()) return {};
  if (display.mode != ScreenMode::Graphics) {
    if (!shown_) return {};
    repaint = setup_.form == GraphicsForm::Sixel;
    return remove();
  }
  // A window that reports no usable cell size (or an absurd one) keeps the size from the start.
  if (!usableCell(cell)) cell = setup_.cell;
  const PictureArea area = pictureArea(setup_.form, windowColumns, windowRows, cell);
  if (area.pixelWidth <= 0 || area.pixelHeight <= 0) return shown_ ? remove() : std::string{};
  const std::size_t elements = display.graphics.displayList().size();
  const std::uint64_t dots = dotsHash(display.graphics);
  if (shown_ && area == area_ && elements == elements_ && dots == dots_) return {};

  std::string bytes;
  // A kitty image is replaced; a sixel image is simply drawn over the last one.
  if (shown_ && setup_.form == GraphicsForm::Kitty) bytes += kittyDelete(kImageId);
  const std::vector<std::uint8_t> pixels =
      renderer_(area.pixelWidth, area.pixelHeight, display.graphics);
  const std::size_t needed =
      4 * static_cast<std::size_t>(area.pixelWidth) * static_cast<std::size_t>(area.pixelHeight);
  if (pixels.size() < needed) return bytes;  // the renderer failed: the cells stay blank
  // Cut to the picture's rows: the rows of the area below them stay text.
  const RgbaView view{pixels.data(), area.pixelWidth, area.pictureRows * cell.height,
                      4 * static_cast<std::size_t>(area.pixelWidth)};
  bytes += showPicture(setup_.form, view, area, setup_.colourRegisters, kImageId, sixel_);
  shown_ = true;
  area_ = area;
  elements_ = elements;
  dots_ = dots;
  return bytes;
}

std::string PictureOverlay::remove() {
  if (!shown_) return {};
  shown_ = false;
  return removePicture(setup_.form, kImageId);
}

}  // namespace console::graphics
