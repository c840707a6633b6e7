// The drawing step: which edges a line joins, the cells of its labels, the legend slots and the
// label characters.
#include <gtest/gtest.h>

#include <string>

#include "mixchart/chart.h"
#include "mixchart/chart_test_support.h"

namespace mixchart {
namespace {

using console::testing::screenRow;

// Where a line meets the frame, on axes that run from 0 to 100 with y upwards. The cases fill this
// by position: four flags in the order left, right, top, bottom, then the coordinates in the same
// order.
struct Edges {
  bool left = false, right = false, top = false, bottom = false;
  float leftY = 0, rightY = 0, topX = 0, bottomX = 0;
};

// Each case builds a new Drawing, because drawing advances the letter and the legend row, and the
// expected cells count on a start at code 65 and row 2.
struct Drawing {
  Drawing() { screen.window(); }
  // Draws the line of product (-1, 2) with the given edges; whether it was drawn.
  bool draw(const Edges& e) {
    ChartLine line;
    line.n = -1;
    line.m = 2;
    line.ends.hitLeft = e.left;
    line.ends.hitRight = e.right;
    line.ends.hitTop = e.top;
    line.ends.hitBottom = e.bottom;
    line.ends.leftY = e.leftY;
    line.ends.rightY = e.rightY;
    line.ends.topX = e.topX;
    line.ends.bottomX = e.bottomX;
    // The segment is worked out from the finished ends, so this has to follow all the assignments
    // above.
    line.segment = drawnSegment(line.ends);
    return drawSpurProduct(lettering, screen.console, line);
  }
  int dotsSet() const {
    int count = 0;
    for (int y = 0; y < console::GraphicsScreen::kHeight; ++y) {
      for (int x = 0; x < console::GraphicsScreen::kWidth; ++x) {
        count += screen.display().graphics.dot(x, y) ? 1 : 0;
      }
    }
    return count;
  }
  unsigned char cell(int row, int column) const { return screen.display().text.cell(row, column); }

  testing::ExpectedChart screen;
  Lettering lettering;
};

TEST(SpurDrawing, LabelCellsAndTheEdgesJoined) {
  struct Case {
    const char* name;
    Edges edges;
    int row1, column1, row2, column2;  // first and second label
    double x1, y1, x2, y2;             // the line
  };
  // Rows come from 22 - 0.18*y and columns from 0.53*x + 22, in single precision, rounded half up.
  // For y 75 the float 0.18 is slightly too large, so the result falls just under 8.5 and gives
  // row 8. For x 50 the stored float is exactly 48.5, which gives column 49.
  const Case cases[] = {
      {"left y 50, right y 75: row 8, not 9",
       {1, 1, 0, 0, 50, 75, 0, 0},
       13,
       21,
       8,
       76,
       0,
       50,
       100,
       75},
      {"left y 75, top x 50", {1, 0, 1, 0, 75, 0, 50, 0}, 8, 21, 4, 49, 0, 75, 50, 100},
      {"left y 0, bottom x 50", {1, 0, 0, 1, 0, 0, 0, 50}, 22, 21, 22, 49, 0, 0, 50, 0},
      {"right y 100, top x 10", {0, 1, 1, 0, 0, 100, 10, 0}, 4, 76, 4, 27, 100, 100, 10, 100},
      {"right y 25, bottom x 99.9",
       {0, 1, 0, 1, 0, 25, 0, 99.9f},
       18,
       76,
       22,
       75,
       100,
       25,
       99.9,
       0},
      {"top x 0.1, bottom x 25", {0, 0, 1, 1, 0, 0, 0.1f, 25}, 4, 22, 22, 35, 0.1, 100, 25, 0},
      {"all four: left and right win",
       {1, 1, 1, 1, 20, 30, 40, 60},
       18,
       21,
       17,
       76,
       0,
       20,
       100,
       30},
  };
  for (const Case& c : cases) {
    Drawing d;
    EXPECT_TRUE(d.draw(c.edges)) << c.name;
    // Both ends share one letter, so a line moves the code on by one, from 65 to 66.
    EXPECT_EQ(d.lettering.labelCode, 66) << c.name;
    EXPECT_EQ(d.cell(c.row1, c.column1), 'A') << c.name;
    EXPECT_EQ(d.cell(c.row2, c.column2), 'A') << c.name;
    // The lettering keeps the cell of the label written last, which is the one at the second edge.
    EXPECT_EQ(d.lettering.labelRow, static_cast<float>(c.row2)) << c.name;
    EXPECT_EQ(d.lettering.labelColumn, static_cast<float>(c.column2)) << c.name;

    // The same line and letters drawn independently.
    testing::ExpectedChart expected;
    expected.window();
    expected.line(c.x1, c.y1, c.x2, c.y2);
    expected.text(c.row1, c.column1, "A");
    expected.text(c.row2, c.column2, "A");
    expected.text(2, 1, "A -1  +2");
    SCOPED_TRACE(c.name);
    testing::expectSameScreen(d.screen.display(), expected.display());
  }
}

// A line that is not drawn uses up neither a letter nor a legend slot, so the next drawn line gets
// both.
TEST(SpurDrawing, NoLineWithoutTwoEdges) {
  for (const Edges& e : {Edges{}, Edges{1, 0, 0, 0, 100, 0, 0, 0}, Edges{0, 0, 0, 1, 0, 0, 0, 5}}) {
    Drawing d;
    EXPECT_FALSE(d.draw(e));
    EXPECT_EQ(d.lettering.labelCode, 65);
    EXPECT_EQ(d.lettering.legendRow, 2);
    EXPECT_EQ(d.dotsSet(), 0);
    EXPECT_EQ(screenRow(d.screen.console, 2), "");
  }
}

// Rows 2 to 24 fill the first column with 23 lines; rows 25 to 48 go to screen rows 1 to 24 at
// column 10, for 47 in all. From 49 on the row stops advancing, so each later line writes the
// message again. The second column has one space less between the numbers.
TEST(SpurDrawing, LegendSlots) {
  struct Case {
    const char* name;
    float legendRow, labelCode;
    int row, column;
    std::string text;
    float nextLegendRow;
  };
  const Case cases[] = {
      {"1st line", 2, 65, 2, 1, "A -1  +2", 3},
      {"23rd line", 24, 87, 24, 1, "W -1  +2", 25},
      {"24th line", 25, 88, 1, 10, "X -1 +2", 26},
      {"47th line", 48, 111, 24, 10, "o -1 +2", 49},
      {"48th line", 49, 112, 25, 1, "OUT OF SPACE!", 49},
      {"any later line", 49, 200, 25, 1, "OUT OF SPACE!", 49},
  };
  for (const Case& c : cases) {
    Drawing d;
    d.lettering.legendRow = c.legendRow;
    d.lettering.labelCode = c.labelCode;
    d.draw(Edges{1, 1, 0, 0, 50, 50, 0, 0});
    const std::string row = d.screen.display().text.rowText(c.row);
    EXPECT_EQ(row.substr(static_cast<std::size_t>(c.column - 1), c.text.size()), c.text) << c.name;
    EXPECT_EQ(d.lettering.legendRow, c.nextLegendRow) << c.name;
  }
}

TEST(SpurDrawing, LabelCharacters) {
  struct Case {
    float code;
    int character;
  };
  for (const Case& c : {Case{65, 'A'}, Case{90, 'Z'}, Case{91, '['}, Case{96, '`'}, Case{97, 'a'},
                        Case{255, 255}, Case{256, '*'}, Case{445, '*'}}) {
    EXPECT_EQ(labelCharacter(c.code), c.character) << c.code;
    Drawing d;
    d.lettering.labelCode = c.code;
    d.draw(Edges{1, 1, 0, 0, 50, 50, 0, 0});
    // The cell is read as an unsigned char, so code 255 compares as 255 and not as -1.
    EXPECT_EQ(d.cell(13, 21), c.character) << c.code;
    EXPECT_EQ(d.cell(2, 1), c.character) << c.code;
  }
}

// Halves go up towards positive infinity, not away from zero: -0.5 has the floor -1 and a fraction
// of 0.5, so it becomes 0, where std::round would give -1.
TEST(SpurDrawing, HalfUpOnTheFloatValue) {
  struct Case {
    float value, rounded;
  };
  for (const Case& c : {Case{8.5f, 9}, Case{8.4999995f, 8}, Case{48.5f, 49}, Case{4, 4},
                        Case{21.99f, 22}, Case{-0.5f, 0}, Case{-1.25f, -1}}) {
    EXPECT_EQ(halfUp(c.value), c.rounded) << c.value;
  }
}

}  // namespace
}  // namespace mixchart
