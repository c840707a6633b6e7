// The level legend's bands and place.
#include "console/model/level_legend.h"

#include <algorithm>
#include <array>

#include "console/model/text_screen.h"

namespace console {
namespace {

constexpr int kCellDots = 8;

// The characters the display list leaves on the screen, row by row.
using TextCells = std::array<std::array<unsigned char, kColumns>, kRows>;

TextCells textCells(const GraphicsScreen& screen) {
  TextCells cells{};
  for (auto& row : cells) row.fill(' ');
  for (const DrawnElement& e : screen.displayList()) {
    if (e.kind == DrawnElement::Kind::Cell && e.row >= 1 && e.row <= kRows && e.column >= 1 &&
        e.column <= kColumns) {
      cells[static_cast<std::size_t>(e.row - 1)][static_cast<std::size_t>(e.column - 1)] = e.ch;
    } else if (e.kind == DrawnElement::Kind::Scroll) {
      // Rows 2 to 24 move up a row, row 24 is left blank, row 25 stays.
      for (int row = 1; row < kScrollRows; ++row)
        cells[static_cast<std::size_t>(row - 1)] = cells[static_cast<std::size_t>(row)];
      cells[kScrollRows - 1].fill(' ');
    }
  }
  return cells;
}

bool blank(unsigned char ch) {
  return ch == ' ' || ch == 0;
}

}  // namespace

std::vector<std::uint8_t> levelBandsDrawn(const GraphicsScreen& screen) {
  std::vector<std::uint8_t> bands;
  for (const DrawnElement& e : screen.displayList()) {
    const std::uint8_t band = e.tag.levelBand;
    if (e.tag.role == DrawRole::SpurLine && band != 0 &&
        std::find(bands.begin(), bands.end(), band) == bands.end()) {
      bands.push_back(band);
    }
  }
  std::sort(bands.begin(), bands.end());
  return bands;
}

CellBox levelLegendSize(std::size_t bands) {
  // Entries at half a row each: the heading and the bands, a blank half row around them.
  const int halfRows = static_cast<int>(bands) + 1 + 1;
  return CellBox{1, 1, (halfRows + 1) / 2, 10};
}

std::optional<CellBox> freeCellBox(const GraphicsScreen& screen, int rows, int columns) {
  if (rows < 1 || columns < 1 || rows > kRows || columns > kColumns) return std::nullopt;
  const TextCells cells = textCells(screen);
  // The set dots of each cell, for the clutter a place would cover.
  std::array<std::array<int, kColumns>, kRows> dots{};
  for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
    for (int x = 0; x < GraphicsScreen::kWidth; ++x) {
      if (screen.dot(x, y))
        ++dots[static_cast<std::size_t>(y / kCellDots)][static_cast<std::size_t>(x / kCellDots)];
    }
  }
  std::optional<CellBox> best;
  int fewest = 0;
  for (int row = 1; row + rows - 1 <= kRows; ++row) {
    for (int column = kColumns - columns + 1; column >= 1; --column) {
      int covered = 0;
      bool text = false;
      for (int r = row; r < row + rows && !text; ++r) {
        for (int c = column; c < column + columns; ++c) {
          const auto ri = static_cast<std::size_t>(r - 1);
          const auto ci = static_cast<std::size_t>(c - 1);
          if (!blank(cells[ri][ci])) {
            text = true;
            break;
          }
          covered += dots[ri][ci];
        }
      }
      if (text || (best && covered >= fewest)) continue;
      best = CellBox{row, column, rows, columns};
      fewest = covered;
    }
  }
  return best;
}

}  // namespace console
