// The graphics screen in the terminal front end beyond plain cells: braille in the chart's colours
// and in the 2x2-cell view of a big window, or the chart's picture (sixel or the kitty protocol)
// laid over the cells. The terminal front end hands the graphics screen's drawing to it.
#pragma once

#include <map>
#include <string>

#include "console/frontend/graphics/braille_view.h"
#include "console/frontend/graphics/picture_overlay.h"
#include "console/frontend/window_view.h"
#include "console/model/display.h"
#include "console/render/picture_library.h"

namespace console {

class CursesGraphics {
 public:
  // The picture module is loaded when a picture is first shown, not before.
  CursesGraphics(const graphics::GraphicsSetup& setup, CellForm cellForm);
  CursesGraphics(const CursesGraphics&) = delete;
  CursesGraphics& operator=(const CursesGraphics&) = delete;

  // Before the display is drawn: a picture goes when the text screen is shown. True when the
  // terminal has been erased and every cell must be drawn again.
  bool prepare(const Display& display);
  // Draws the graphics screen's cells into curses's screen, the display placed as `placement`
  // says: blank beneath a picture, else braille (or ASCII) in colour where the terminal has
  // colours, in 2x2 cells a screen cell in a window of at least 160x50.
  void drawCells(const Display& display, const WindowPlacement& placement);
  // After the refresh: the picture brought up to date while the graphics screen is shown.
  void afterRefresh(const Display& display);
  // The program is ending: the picture goes (the renderer's data is freed with the module).
  void shutdown();

 private:
  struct Attribute {
    unsigned long attr = 0;
    short pair = 0;
  };
  // The graphics screen about to be shown with a picture: the picture module is loaded, and
  // braille takes the picture's place when it cannot be.
  void loadPictures(const Display& display);
  // The view's rows from `firstRow` on.
  void drawBraille(const Display& display, const WindowPlacement& placement, int firstRow);
  // The curses attribute and colour pair of a tone; colours are set up on first use.
  Attribute attributeOf(const graphics::CellTone& tone);
  void write(const std::string& bytes);

  graphics::GraphicsSetup setup_;
  CellForm cellForm_;
  render::PictureLibrary pictures_;  // before the overlay, whose drawing uses it
  graphics::PictureOverlay overlay_;
  int colours_ = -1;            // -1 until first asked: then 0 (none) or the terminal's number
  std::map<int, short> pairs_;  // terminal colour -> colour pair
};

}  // namespace console
