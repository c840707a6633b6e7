// The graphics screen in braille for a terminal with colours or a big window: which colour each
// terminal cell takes from the chart's elements, and the view of 2x2 terminal cells per screen
// cell. Pure logic over the display: no I/O.
#pragma once

#include <string>
#include <vector>

#include "console/model/chart_palette.h"
#include "console/model/display.h"

namespace console::graphics {

// Terminal cells per screen cell along each axis: 1 in an ordinary window, 2 in one of at least
// 160x50 (320x200 braille dots, the screen's full vertical resolution).
int brailleScale(int windowColumns, int windowRows);

// The display list element (its index) that each dot belongs to, row by row, -1 for none: the
// list replayed in order, a line's or box's on-screen stretches taking their dots (freeing them
// when drawn in the background colour), a text cell freeing its 8x8 dots, a scroll moving them
// with the rows.
std::vector<int> dotOwners(const GraphicsScreen& screen);

// How a terminal cell of the graphics screen is coloured.
struct CellTone {
  enum class Kind { Plain, Dim, Coloured };
  Kind kind = Kind::Plain;
  Rgb colour;  // for Coloured
  friend bool operator==(const CellTone&, const CellTone&) = default;
};

// The tones of the terminal cells of the graphics screen at `scale`, row by row (80 x 25 cells at
// scale 1, 160 x 50 at scale 2). A cell with a written character takes its tag's spur line colour
// (a line's letters and legend entry), else plain. Any other cell takes the tone of the display
// list element with the most dots in it, the later one on a tie: the grid dim, a spur line in its
// colour from the chart palette, a filter outline in the outline colour, everything else plain.
std::vector<CellTone> cellTones(const Display& display, int scale);

// The text of terminal cell (row, column), 1-based, of the view at scale 2: a written character
// in the top-left cell of its screen cell's 2x2 block (the other three blank), otherwise the
// braille character of the cell's 4x4 dots, each braille dot standing for 2 dots side by side.
std::string bigBrailleCell(const Display& display, int row, int column);

// The nearest colour a terminal with `colours` colours (8, 16, 256 or more) has for `rgb`: an
// index of the 256-colour cube or grey ramp, or for fewer colours one of the six ANSI colours
// 1-6 (black and white are the terminal's own text colours and show no line apart).
int terminalColour(Rgb rgb, int colours);

}  // namespace console::graphics
