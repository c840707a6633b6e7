// The picture of the graphics screen laid over the terminal's cells while the graphics screen is
// shown (sixel or the kitty protocol), and taken away again: when to render, what to write. No
// I/O of its own: the terminal front end writes the bytes it returns, after curses has drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/frontend/graphics/graphics_choice.h"
#include "console/frontend/graphics/picture_layout.h"
#include "console/model/display.h"

namespace console::graphics {

// Draws the graphics screen as RGBA pixels (4 bytes each, rows from the top) of exactly the size
// given, the screen's dots stretched to it.
using ScreenRenderer =
    std::function<std::vector<std::uint8_t>(int width, int height, const GraphicsScreen& screen)>;

class PictureOverlay {
 public:
  // `setup.form` is sixel or kitty; the overlay does nothing for the text forms.
  PictureOverlay(GraphicsSetup setup, ScreenRenderer renderer, SixelEncoder sixel);

  // Whether a picture stands for the graphics screen: its cells are then drawn blank beneath.
  bool active() const;

  // The bytes that bring the picture up to date after curses has drawn the display in a window of
  // the given size with cells of `cell` pixels: a new picture when the screen has changed since
  // the last one (its display list or its dots), the window was resized or nothing is shown yet;
  // the removal of the picture when the text screen is shown; "" otherwise. `repaint` is set when
  // every cell must be drawn again (a sixel picture went away).
  std::string update(const Display& display, int windowColumns, int windowRows, CellPixels cell,
                     bool& repaint);

  // The bytes that take a shown picture away (at the end of the program); "" when none is shown.
  std::string remove();

 private:
  GraphicsSetup setup_;
  ScreenRenderer renderer_;
  SixelEncoder sixel_;
  bool shown_ = false;
  // What the last picture showed: the display list's length, a hash of the dots, the area.
  std::size_t elements_ = 0;
  std::uint64_t dots_ = 0;
  PictureArea area_;
};

}  // namespace console::graphics
