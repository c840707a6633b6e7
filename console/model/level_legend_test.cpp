// The level legend's bands and its place on the screen.
#include "console/model/level_legend.h"

#include <gtest/gtest.h>

#include <string>

#include "console/model/chart_palette.h"

namespace console {
namespace {

void write(GraphicsScreen& screen, int row, int column, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    screen.cellWritten(row, column + static_cast<int>(i), static_cast<unsigned char>(text[i]));
}

void line(GraphicsScreen& screen, std::uint8_t band, DrawRole role = DrawRole::SpurLine) {
  screen.setTag(DrawTag{role, 1, -1, 'A', band});
  screen.drawLine({0, 0}, {10, 10});
}

TEST(LevelLegend, TheBandsDrawnStrongestFirstUnknownLast) {
  GraphicsScreen screen;
  screen.clear();
  EXPECT_TRUE(levelBandsDrawn(screen).empty());
  line(screen, 0);
  EXPECT_TRUE(levelBandsDrawn(screen).empty());
  line(screen, chart_palette::kUnknownLevelBand);
  line(screen, 3);
  line(screen, 1);
  line(screen, 3);
  line(screen, 5, DrawRole::Label);  // only the lines count
  EXPECT_EQ(levelBandsDrawn(screen),
            (std::vector<std::uint8_t>{1, 3, chart_palette::kUnknownLevelBand}));
}

TEST(LevelLegend, SizeGrowsWithTheBands) {
  EXPECT_EQ(levelLegendSize(1), (CellBox{1, 1, 2, 10}));
  EXPECT_EQ(levelLegendSize(6), (CellBox{1, 1, 4, 10}));
}

TEST(LevelLegend, PlacedOverNoTextAndTheFewestDots) {
  GraphicsScreen screen;
  screen.clear();
  // Nothing drawn: the top right corner.
  EXPECT_EQ(freeCellBox(screen, 3, 10), (CellBox{1, 71, 3, 10}));
  // Text there and dots beside it: the place moves left past both.
  write(screen, 2, 78, "X");
  for (int y = 0; y < 24; ++y) screen.setDot(600, y, true);  // column 76, rows 1-3
  EXPECT_EQ(freeCellBox(screen, 3, 10), (CellBox{1, 66, 3, 10}));
  // A blank written is no text.
  write(screen, 1, 66, "  ");
  EXPECT_EQ(freeCellBox(screen, 3, 10), (CellBox{1, 66, 3, 10}));
  // Every row holds text in every ten columns: nowhere.
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; column += 9) write(screen, row, column, "*");
  }
  EXPECT_EQ(freeCellBox(screen, 3, 10), std::nullopt);
  EXPECT_EQ(freeCellBox(screen, 26, 10), std::nullopt);
}

TEST(LevelLegend, TextScrolledAwayIsNoLongerThere) {
  GraphicsScreen screen;
  screen.clear();
  for (int row = 1; row <= 3; ++row) write(screen, row, 80, "x");
  EXPECT_EQ(freeCellBox(screen, 1, 80), (CellBox{4, 1, 1, 80}));
  screen.rowsScrolled();  // rows 2 and 3 move up, row 3 is blank now
  EXPECT_EQ(freeCellBox(screen, 1, 80), (CellBox{3, 1, 1, 80}));
}

}  // namespace
}  // namespace console
