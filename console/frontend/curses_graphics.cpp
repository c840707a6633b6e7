// Braille in colour, the big braille view and the picture over the cells, drawn with curses.
#define NCURSES_NOMACROS
#include "console/frontend/curses_graphics.h"

#include <curses.h>
#include <unistd.h>

#include <cstdio>

#include "console/frontend/graphics/braille_view.h"
#include "console/frontend/graphics/terminal_probe.h"

namespace console {
namespace {

void putCell(int y, int x, wchar_t wide, unsigned long attr, short pair) {
  const wchar_t text[2] = {wide, L'\0'};
  cchar_t cell{};
  ::setcchar(&cell, text, static_cast<attr_t>(attr), pair, nullptr);
  // The window's last cell is stored without scrolling: stdscr does not scroll.
  ::mvwadd_wch(stdscr, y, x, &cell);
}

}  // namespace

CursesGraphics::CursesGraphics(const graphics::GraphicsSetup& setup, CellForm cellForm)
    : setup_(setup),
      cellForm_(cellForm),
      overlay_(
          setup,
          [this](int width, int height, const GraphicsScreen& screen) {
            const render::PictureModule* module = pictures_.load();
            if (module == nullptr) return std::vector<std::uint8_t>{};
            return module->chartFilling({width, height}, screen).rgba;
          },
          [this](const graphics::RgbaView& picture, int colourRegisters) {
            const render::PictureModule* module = pictures_.load();
            if (module == nullptr) return std::string{};
            return module->sixel(picture, colourRegisters).bytes;
          }) {}

void CursesGraphics::loadPictures(const Display& display) {
  if (display.mode != ScreenMode::Graphics || !overlay_.active() || pictures_.load() != nullptr)
    return;
  // Without the picture module the graphics screen is shown in braille, as in a terminal that
  // has no pictures.
  setup_.form = graphics::GraphicsForm::Braille;
  overlay_ = graphics::PictureOverlay(setup_, {}, {});
}

bool CursesGraphics::prepare(const Display& display) {
  loadPictures(display);
  if (display.mode == ScreenMode::Graphics || !overlay_.active()) return false;
  bool repaint = false;
  write(overlay_.update(display, COLS, LINES, {}, repaint));
  return repaint;
}

void CursesGraphics::drawCells(const Display& display, const WindowPlacement& placement) {
  if (!overlay_.active()) {
    drawBraille(display, placement, 1);
    return;
  }
  // Blank beneath the picture, so that nothing shows around or before it; the rows below it (the
  // last one, where a sixel picture must not reach) as text.
  const int pictureRows = graphics::pictureArea(setup_.form, COLS, LINES, setup_.cell).pictureRows;
  for (int row = 0; row < pictureRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      putCell(placement.top + row, placement.left + column, L' ', A_NORMAL, 0);
    }
  }
  drawBraille(display, placement, pictureRows + 1);
}

void CursesGraphics::drawBraille(const Display& display, const WindowPlacement& placement,
                                 int firstRow) {
  const int scale = cellForm_ == CellForm::Braille && !overlay_.active()
                        ? graphics::brailleScale(COLS, LINES)
                        : 1;
  if (colours_ < 0) {
    // Colours only once a chart is shown, so that a session without one stays as it was.
    colours_ =
        ::has_colors() && ::start_color() != ERR && ::use_default_colors() != ERR ? COLORS : 0;
  }
  const std::vector<graphics::CellTone> tones =
      colours_ >= 8 ? graphics::cellTones(display, scale) : std::vector<graphics::CellTone>{};
  const auto toneAt = [&tones, scale](int row, int column) {
    if (tones.empty()) return graphics::CellTone{};
    return tones[static_cast<std::size_t>((row - 1) * kColumns * scale + column - 1)];
  };
  if (scale == 2) {
    const int top = (LINES - 2 * kRows) / 2, left = (COLS - 2 * kColumns) / 2;
    for (int row = 1; row <= 2 * kRows; ++row) {
      for (int column = 1; column <= 2 * kColumns; ++column) {
        const Attribute a = attributeOf(toneAt(row, column));
        putCell(top + row - 1, left + column - 1,
                cellCharacter(graphics::bigBrailleCell(display, row, column)), a.attr, a.pair);
      }
    }
    return;
  }
  const WindowView view(display, placement.rows, 1);
  for (int row = firstRow; row <= placement.rows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      graphics::CellTone tone = toneAt(row, column);
      // The merged last row of 24: row 25's cell where it holds something, else row 24's.
      if (placement.rows < kRows && row == placement.rows) {
        const graphics::CellTone below = toneAt(kRows, column);
        if (!(below == graphics::CellTone{})) tone = below;
      }
      const Attribute a = attributeOf(tone);
      putCell(placement.top + row - 1, placement.left + column - 1,
              cellCharacter(view.cell(row, column, cellForm_)), a.attr, a.pair);
    }
  }
}

CursesGraphics::Attribute CursesGraphics::attributeOf(const graphics::CellTone& tone) {
  switch (tone.kind) {
    case graphics::CellTone::Kind::Plain:
      return {};
    case graphics::CellTone::Kind::Dim:
      return {A_DIM, 0};
    case graphics::CellTone::Kind::Coloured:
      break;
  }
  const int colour = graphics::terminalColour(tone.colour, colours_);
  const auto found = pairs_.find(colour);
  if (found != pairs_.end()) return {A_NORMAL, found->second};
  const auto pair = static_cast<short>(pairs_.size() + 1);
  if (pair >= COLOR_PAIRS || ::init_pair(pair, static_cast<short>(colour), -1) == ERR) return {};
  pairs_.emplace(colour, pair);
  return {A_NORMAL, pair};
}

void CursesGraphics::afterRefresh(const Display& display) {
  if (display.mode != ScreenMode::Graphics || !overlay_.active()) return;
  bool repaint = false;
  const std::string bytes =
      overlay_.update(display, COLS, LINES, graphics::windowCellPixels(STDOUT_FILENO), repaint);
  if (bytes.empty()) return;
  // The cursor saved and restored around the picture, so that curses finds it where it left it.
  write(
      "\x1B"
      "7" +
      bytes +
      "\x1B"
      "8");
}

void CursesGraphics::write(const std::string& bytes) {
  if (bytes.empty()) return;
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

void CursesGraphics::shutdown() {
  write(overlay_.remove());
}

}  // namespace console
