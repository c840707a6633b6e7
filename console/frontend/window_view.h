// How the terminal front end fits the 80x25 display into a terminal window, apart from any
// terminal: where the display stands in the window, what each of the window's cells shows, and in
// which form the graphics screen is drawn.
//
// A window of 80x25 or more shows the whole display, centred (the odd row or column left over goes
// below and to the right). A window of 24 rows shows rows 1 to 24 of the text screen (rows 2 to 25
// while row 25 holds text or the cursor), and of the graphics screen rows 1 to 23 and one row
// merged from rows 24 and 25: row 25, except in the legend's columns 1 to 17 while row 25 is blank
// in all of them, where row 24 shows. So only the rule between the two frequency scales (row 24
// from column 19) is left out. A smaller window shows no display at all.
#pragma once

#include <string>
#include <string_view>

#include "console/frontend/graphics/graphics_choice.h"
#include "console/model/cell_render.h"
#include "console/model/display.h"

namespace console {

// The fewest window rows and columns the display is shown in.
inline constexpr int kFewestRows = kRows - 1;
inline constexpr int kFewestColumns = kColumns;

// The largest window the front end uses: far beyond the 2x2-cell view of 160x50, and small enough
// that curses's copies of the screen stay a few tens of megabytes. A larger window is used as if
// it were this large, from its top-left corner.
inline constexpr int kLargestRows = 500;
inline constexpr int kLargestColumns = 1000;

// The message shown instead of the display in a window smaller than that.
inline constexpr const char* kWindowTooSmall =
    "Please make this window at least 80 columns by 24 rows.";

// The environment variable that chooses the graphics form (graphics::parseGraphicsForm).
inline constexpr const char* kGraphicsVariable = "RFCALC_GRAPHICS";

struct WindowPlacement {
  bool fits = false;  // at least kFewestColumns by kFewestRows
  int rows = 0;       // window rows given to the display: 25, or 24 in a window of 24 rows
  int top = 0;        // the window row and column (0-based) of the display's first cell
  int left = 0;
};

// Where the display stands in a window of the given size.
WindowPlacement placeDisplay(int windowRows, int windowColumns);

// The display as a given number of window rows (24 or 25) show it.
class WindowView {
 public:
  // `cursorRow` is the row of the cursor shown with the display (1-25).
  WindowView(const Display& display, int rows, int cursorRow);

  // What the view's row `row` (1 to its rows) shows in column `column`, rendered in `form`.
  std::string cell(int row, int column, CellForm form) const;
  // The view row that shows the display's row `displayRow`, or 0 when none does.
  int viewRow(int displayRow) const;

 private:
  const Display& display_;
  int rows_;
  int firstRow_ = 1;          // the display row on the view's first row (text screen)
  bool legendShown_ = false;  // the merged row shows row 24 in the legend's columns
};

// The characters of the graphics screen's cells in the terminal front end, for a setting of
// kGraphicsVariable (null when unset) in a locale whose character set is or is not UTF-8: the
// setting's form when it names one, braille in UTF-8, ASCII otherwise.
CellForm terminalCellForm(const char* setting, bool utf8);

// The whole display as text to leave in the terminal once the program has ended: its rows up to
// the last one that is not empty, trailing blanks dropped, each ended by "\n".
std::string screenLeftBehind(const Display& display, CellForm form);

// What one window cell shows of a cell rendered in UTF-8: its character; a blank for a control
// character; '?' for one that the terminal's locale cannot show in one column, since it would
// shift the rest of the row.
wchar_t cellCharacter(std::string_view rendered);

// The characters that show the graphics screen's cells in a form: ASCII for the ASCII form,
// braille for any other (a picture form shows its picture over them).
CellForm cellFormOf(graphics::GraphicsForm form);

}  // namespace console
