// The display placed in a terminal window, and the cells the window shows.
#include "console/frontend/window_view.h"

#include <cwchar>

#include "console/frontend/terminal_input.h"

namespace console {
namespace {

// On the graphics screen's merged last row, the columns where row 24 (the legend's 23rd and 47th
// entries) shows when row 25 is blank there.
constexpr int kLegendColumns = 17;

bool rowHoldsText(const TextScreen& text, int row) {
  return text.rowText(row).find_first_not_of(' ') != std::string::npos;
}

}  // namespace

WindowPlacement placeDisplay(int windowRows, int windowColumns) {
  WindowPlacement placement;
  if (windowRows < kFewestRows || windowColumns < kFewestColumns) return placement;
  placement.fits = true;
  placement.rows = windowRows >= kRows ? kRows : kFewestRows;
  placement.top = (windowRows - placement.rows) / 2;
  placement.left = (windowColumns - kColumns) / 2;
  return placement;
}

WindowView::WindowView(const Display& display, int rows, int cursorRow)
    : display_(display), rows_(rows) {
  if (rows_ == kRows) return;
  if (display_.mode != ScreenMode::Graphics) {
    if (cursorRow == kRows || rowHoldsText(display_.text, kRows)) firstRow_ = kRows - rows_ + 1;
    return;
  }
  // A text there ("OUT OF SPACE!") wins over the legend as a whole, blanks between its words
  // included.
  legendShown_ = true;
  for (int column = 1; column <= kLegendColumns && legendShown_; ++column) {
    legendShown_ = renderCell(display_, kRows, column, CellForm::Braille) == " ";
  }
}

std::string WindowView::cell(int row, int column, CellForm form) const {
  if (rows_ < kRows && display_.mode == ScreenMode::Graphics && row == rows_) {
    const bool legend = legendShown_ && column <= kLegendColumns;
    return renderCell(display_, legend ? kRows - 1 : kRows, column, form);
  }
  return renderCell(display_, row + firstRow_ - 1, column, form);
}

int WindowView::viewRow(int displayRow) const {
  if (rows_ < kRows && display_.mode == ScreenMode::Graphics)
    return displayRow < rows_ ? displayRow : rows_;
  const int row = displayRow - firstRow_ + 1;
  return row >= 1 && row <= rows_ ? row : 0;
}

CellForm terminalCellForm(const char* setting, bool utf8) {
  graphics::GraphicsEnvironment environment;
  environment.override = setting;
  return cellFormOf(graphics::chooseGraphics(environment, utf8, std::nullopt, {}).form);
}

std::string screenLeftBehind(const Display& display, CellForm form) {
  std::string text;
  std::size_t end = 0;  // after the last row that is not empty
  for (int row = 1; row <= kRows; ++row) {
    const std::string shown = renderRow(display, row, form);
    text += shown + "\n";
    if (!shown.empty()) end = text.size();
  }
  text.resize(end);
  return text;
}

wchar_t cellCharacter(std::string_view rendered) {
  const char32_t cp = firstCodePoint(rendered);
  if (cp < 0x20) return L' ';
  const auto wide = static_cast<wchar_t>(cp);
  if (cp < 0x7F) return wide;
  return ::wcwidth(wide) == 1 ? wide : L'?';
}

CellForm cellFormOf(graphics::GraphicsForm form) {
  return form == graphics::GraphicsForm::Ascii ? CellForm::Ascii : CellForm::Braille;
}

}  // namespace console
