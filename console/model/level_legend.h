// The legend of a levelled chart's picture: which level bands its lines are in, and where on the
// screen a small legend of them goes without covering any of the chart's text. Worked out from
// the graphics screen alone (its display list and bitmap), so that every renderer places it alike.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "console/model/graphics_screen.h"

namespace console {

// The level bands of the spur lines drawn, each once, strongest first and unknown last; empty on
// a chart without levels.
std::vector<std::uint8_t> levelBandsDrawn(const GraphicsScreen& screen);

// A box of whole text cells: its top-left cell (rows 1-25, columns 1-80) and its size in cells.
struct CellBox {
  int row = 1;
  int column = 1;
  int rows = 0;
  int columns = 0;
  friend bool operator==(const CellBox&, const CellBox&) = default;
};

// The legend's size in cells for this many bands: a heading and one entry per band, two entries
// to a text row, each entry a short line and the band's name.
CellBox levelLegendSize(std::size_t bands);

// Where a box of the given size covers no character but blanks, counting every text cell the
// display list leaves written (after its scrolls), and of those places the one that covers the
// fewest set dots of the bitmap (the first from the top right of equal ones); none when every
// place covers text.
std::optional<CellBox> freeCellBox(const GraphicsScreen& screen, int rows, int columns);

}  // namespace console
