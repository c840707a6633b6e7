// The display list beside the bitmap: each line and box with its points, colour, mask and the
// stretches that reached the screen, each text cell, the program's tags and the spur ordinals.
#include <gtest/gtest.h>

#include <vector>

#include "console/model/graphics_screen.h"

namespace console {
namespace {

// Reads the whole bitmap through dot(), so a stray dot anywhere on the screen changes the count.
int setDots(const GraphicsScreen& screen) {
  int count = 0;
  for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
    for (int x = 0; x < GraphicsScreen::kWidth; ++x) count += screen.dot(x, y) ? 1 : 0;
  }
  return count;
}

// The dot j of a stretch that starts where its line starts: j along the longer axis,
// floor(minor * j / major + 3/4) along the other.
std::pair<int, int> runDot(const DotRun& run, int j) {
  const int dx = run.x1 - run.x0, dy = run.y1 - run.y0;
  const int major = std::max(std::abs(dx), std::abs(dy));
  // A single-dot stretch has no longer axis, and the division below would be by zero.
  if (major == 0) return {run.x0, run.y0};
  // A tie goes to the vertical axis, as in drawSegment.
  const bool yMajor = std::abs(dy) >= std::abs(dx);
  const int minor = yMajor ? std::abs(dx) : std::abs(dy);
  // The 3/4 is brought over the common denominator 4 * major; minor and j are not negative, so
  // integer division is the floor. For the stretch (0,199)-(639,0), step 1 gives (796 + 1917) /
  // 2556 = 1, that is row 198.
  const int offset = (4 * minor * j + 3 * major) / (4 * major);
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  return yMajor ? std::pair{run.x0 + sx * offset, run.y0 + sy * j}
                : std::pair{run.x0 + sx * j, run.y0 + sy * offset};
}

// Each case draws one line on a fresh screen, then compares the recorded element, its stretch and
// the bitmap with one another.
TEST(DisplayList, LinesKeepTheirPointsAndTheStretchesTheBitmapGot) {
  struct Case {
    const char* name;
    bool window;
    Point a, b;
    std::uint16_t mask;
    DotRun run;  // the one stretch expected; length 0 means none
  };
  // Expected stretches are in dots, after mapping and clipping. The diagonal reaches column 639 at
  // step 39, on row 189, before it could reach row 199. The line entering from column -100 skips
  // 100 steps without turning the mask, so 0xFF00 is still whole at column 0.
  const Case cases[] = {
      {"horizontal, dashed", false, {10, 5}, {60, 5}, 0xFF00, {10, 5, 60, 5, 0xFF00}},
      {"drawn right to left steps from the left",
       false,
       {60, 7},
       {10, 7},
       0xF0F0,
       {10, 7, 60, 7, 0xF0F0}},
      {"vertical steps from the first point",
       false,
       {3, 150},
       {3, 20},
       0xF0F0,
       {3, 150, 3, 20, 0xF0F0}},
      {"entering from the left: the mask starts at the first dot on the screen",
       false,
       {-100, 9},
       {20, 9},
       0xFF00,
       {0, 9, 20, 9, 0xFF00}},
      {"diagonal, cut at the bottom",
       false,
       {600, 150},
       {700, 250},
       0xFFFF,
       {600, 150, 639, 189, 0xFFFF}},
      {"through a world window", true, {0, 0}, {100, 100}, 0xFFFF, {0, 199, 639, 0, 0xFFFF}},
      {"off the screen", false, {-50, -5}, {-10, -90}, 0xFFFF, {}},
  };
  for (const Case& c : cases) {
    GraphicsScreen screen;
    if (c.window) screen.setWorldWindow(0, 0, 100, 100);
    screen.drawLine(c.a, c.b, 1, c.mask);
    // The element is recorded before clipping, so even a line that misses the screen leaves one
    // entry.
    ASSERT_EQ(screen.displayList().size(), 1u) << c.name;
    const DrawnElement& e = screen.displayList()[0];
    EXPECT_EQ(e.kind, DrawnElement::Kind::Line) << c.name;
    EXPECT_EQ(e.world1.x, c.a.x) << c.name;
    EXPECT_EQ(e.world2.y, c.b.y) << c.name;
    EXPECT_EQ(e.mask, c.mask) << c.name;
    EXPECT_TRUE(e.on) << c.name;
    // One dot at (0,0) is the marker for no stretch, so a case that really draws just that dot
    // can't be put in this table.
    if (c.run.length() == 1 && c.run.x0 == 0 && c.run.y0 == 0) {
      EXPECT_EQ(e.runCount, 0) << c.name;
      continue;
    }
    ASSERT_EQ(e.runCount, 1) << c.name;
    const DotRun& r = e.runs[0];
    EXPECT_EQ(std::vector({r.x0, r.y0, r.x1, r.y1}),
              std::vector({c.run.x0, c.run.y0, c.run.x1, c.run.y1}))
        << c.name;
    EXPECT_EQ(r.mask, c.run.mask) << c.name;
    // Every dot the stretch sets is set, and no other.
    int expected = 0;
    for (int j = 0; j < r.length(); ++j) {
      // The mask's top bit belongs to dot 0. With 0xFF00 over the 51 dots of the dashed horizontal
      // line, dots 0-7, 16-23, 32-39 and 48-50 are set, 27 in all.
      if (!r.dotSet(j)) continue;
      ++expected;
      const auto [x, y] = runDot(r, j);
      EXPECT_TRUE(screen.dot(x, y)) << c.name << " dot " << j;
    }
    // Different steps give different dots, so equal counts rule out extras once each expected dot
    // has been found.
    EXPECT_EQ(setDots(screen), expected) << c.name;
  }
}

// Colour 0 clears dots instead of setting them, yet the sides and their masks are recorded just
// the same.
TEST(DisplayList, BoxSidesRunTheMaskOnAndBackgroundIsRecorded) {
  GraphicsScreen screen;
  screen.drawBox({10, 10}, {25, 20}, 0, 0xF000);
  const DrawnElement& e = screen.displayList().at(0);
  EXPECT_EQ(e.kind, DrawnElement::Kind::Box);
  EXPECT_FALSE(e.on);
  ASSERT_EQ(e.runCount, 4);
  // Bottom, top, right, left; each side takes the mask on where the last one left it.
  EXPECT_EQ(std::vector({e.runs[0].y0, e.runs[1].y0, e.runs[2].x0, e.runs[3].x0}),
            std::vector({20, 10, 25, 10}));
  // The bottom and top are 16 dots long and turn the mask full circle, back to 0xF000. The right
  // side has 11 dots, so the left side starts with 0x0780.
  std::uint16_t mask = 0xF000;
  for (int side = 0; side < 4; ++side) {
    EXPECT_EQ(e.runs[static_cast<std::size_t>(side)].mask, mask) << side;
    mask = std::rotl(mask, e.runs[static_cast<std::size_t>(side)].length());
  }
}

// Ordinals number the distinct n, m and letter combinations in order of first use, whatever the
// role; a tag without a letter gets -1.
TEST(DisplayList, TagsCellsOrdinalsAndClearing) {
  GraphicsScreen screen;
  const DrawTag lineA{DrawRole::SpurLine, 1, -2, 'A'};
  const DrawTag lineB{DrawRole::SpurLine, 2, -1, 'B'};
  screen.setTag({DrawRole::Frame});
  screen.drawBox({0, 0}, {100, 100});
  screen.setTag(lineA);
  screen.drawLine({0, 0}, {50, 50});
  screen.setTag({DrawRole::Label, 1, -2, 'A'});
  screen.cellWritten(3, 7, 'A');
  screen.setTag(lineB);
  screen.drawLine({0, 50}, {50, 0});
  // Product A returns after B has been drawn and must find its old ordinal 0, not a new one.
  screen.setTag({DrawRole::Legend, 1, -2, 'A'});
  screen.cellWritten(2, 1, 'A');
  screen.setTag({DrawRole::Legend});
  screen.cellWritten(1, 4, 'N');
  screen.rowsScrolled();

  struct Want {
    DrawnElement::Kind kind;
    DrawRole role;
    int ordinal;
  };
  using K = DrawnElement::Kind;
  const std::vector<Want> want = {
      {K::Box, DrawRole::Frame, -1},     {K::Line, DrawRole::SpurLine, 0},
      {K::Cell, DrawRole::Label, 0},     {K::Line, DrawRole::SpurLine, 1},
      {K::Cell, DrawRole::Legend, 0},    {K::Cell, DrawRole::Legend, -1},
      {K::Scroll, DrawRole::Legend, -1},
  };
  const auto& list = screen.displayList();
  // Stops the test here on a mismatch, since the loop indexes both lists by the same i.
  ASSERT_EQ(list.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(list[i].kind, want[i].kind) << i;
    EXPECT_EQ(list[i].tag.role, want[i].role) << i;
    EXPECT_EQ(list[i].spurOrdinal, want[i].ordinal) << i;
  }
  EXPECT_EQ(list[1].tag, lineA);
  EXPECT_EQ(std::vector({list[2].row, list[2].column, int{list[2].ch}}), std::vector({3, 7, 65}));

  screen.cellsCleared();  // the text screen cleared while the graphics screen is shown
  EXPECT_TRUE(screen.displayList().empty());
  screen.drawLine({0, 0}, {5, 5});
  // cellsCleared() empties the list and the ordinals but keeps the current tag, whereas clear()
  // below resets the tag too.
  EXPECT_EQ(screen.displayList().at(0).tag.role, DrawRole::Legend);
  screen.setTag(lineB);
  screen.drawLine({0, 0}, {5, 5});
  EXPECT_EQ(screen.displayList().at(1).spurOrdinal, 0);  // ordinals start again
  screen.clear();
  EXPECT_TRUE(screen.displayList().empty());
  screen.drawLine({0, 0}, {5, 5});
  EXPECT_EQ(screen.displayList().at(0).tag, DrawTag{});
}

// fillArea() only records: corners go through the window mapping without rounding to dots. World
// point (0,100) becomes about (170.4, 28.43), where a line's end would be rounded to (170, 28).
TEST(DisplayList, AFillKeepsItsCornersUnroundedAndLeavesTheBitmap) {
  struct Case {
    bool window;
    Point corner;
    Point dots;
  };
  // The chart's window: (-40, -20) to (110, 120), 639 dot widths across and 199 down.
  const Case cases[] = {
      {false, {10.25, 20.75}, {10.25, 20.75}},
      {true, {0, 100}, {40 * 639.0 / 150, 20 * 199.0 / 140}},
      {true, {33.3, 41.7}, {73.3 * 639.0 / 150, (120 - 41.7) * 199.0 / 140}},
  };
  for (const Case& c : cases) {
    GraphicsScreen screen;
    if (c.window) screen.setWorldWindow(-40, -20, 110, 120);
    screen.setTag({DrawRole::FreeBand});
    screen.fillArea({c.corner, c.corner, c.corner, Point{0, 0}});
    ASSERT_EQ(screen.displayList().size(), 1u);
    const DrawnElement& e = screen.displayList().front();
    EXPECT_EQ(e.kind, DrawnElement::Kind::Fill);
    EXPECT_EQ(e.tag.role, DrawRole::FreeBand);
    // A tolerance is needed because the screen multiplies by a scale divided out beforehand, while
    // the table multiplies first, so the last bits may differ.
    EXPECT_NEAR(e.corners[0].x, c.dots.x, 1e-9);
    EXPECT_NEAR(e.corners[2].y, c.dots.y, 1e-9);
    EXPECT_EQ(setDots(screen), 0);
  }
}

}  // namespace
}  // namespace console
