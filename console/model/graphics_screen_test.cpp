// The graphics screen: the world-to-dot mapping, the line stepping and dash masks, boxes, clipping
// against a plain reference that steps every line whole, and the text cells on the bitmap.
#include "console/model/graphics_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "console/model/errors.h"
#include "console/model/font8x8.h"

namespace console {
namespace {

using Dots = std::vector<std::pair<int, int>>;

// Rows form the outer loop, so the dots come out by row and then by column. Tests that compare
// with an unsorted expected list rely on this order.
Dots dotsOf(const GraphicsScreen& screen) {
  Dots dots;
  for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
    for (int x = 0; x < GraphicsScreen::kWidth; ++x) {
      if (screen.dot(x, y)) dots.emplace_back(x, y);
    }
  }
  return dots;
}

// Brings a list written in drawing order into the order dotsOf returns: the pair is turned round
// so that the row decides first and (4,0) comes before (0,4). Duplicates stay, so an expected list
// must name a corner only once even where two sides draw it.
Dots sorted(Dots dots) {
  std::sort(dots.begin(), dots.end(), [](auto a, auto b) {
    return std::pair(a.second, a.first) < std::pair(b.second, b.first);
  });
  return dots;
}

struct Window {
  double x1, y1, x2, y2;
  bool yDown = false;
};

// ---- a plain reference: every line stepped whole, dot by dot ----

struct RefDot {
  // 64 bits wide, because a dot may lie off the screen and the error term multiplies distances by
  // four.
  std::int64_t x, y;
};

// The dots of the whole line in drawing order, by the error-term rule as it is stated.
std::vector<RefDot> wholeLine(RefDot a, RefDot b) {
  // Only a strictly smaller column swaps the ends. A vertical line keeps the direction it was
  // given, which decides the dot that gets the first mask bit.
  if (b.x < a.x) std::swap(a, b);
  const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
  const std::int64_t sy = dy < 0 ? -1 : 1;
  // The tie at 45 degrees does not change the dots: minor equals major, so the error stays at 3 *
  // major and each step is diagonal.
  const bool yMajor = std::abs(dy) >= dx;
  const std::int64_t major = yMajor ? std::abs(dy) : dx, minor = yMajor ? dx : std::abs(dy);
  // The start dot goes in before the loop, so a line has major + 1 dots and a line from a point to
  // itself has one.
  std::vector<RefDot> dots{a};
  RefDot at = a;
  // The first step is already diagonal once minor is a quarter of major. For (0,0)-(4,1) the error
  // starts at 4 - 4 = 0, so the line moves to row 1 at once; the error then runs -12, -8, -4 and
  // the line stays there. For (0,0)-(8,1) it starts at -4, and the diagonal comes one step later,
  // at column 2.
  std::int64_t error = 4 * minor - major;
  for (std::int64_t k = 0; k < major; ++k) {
    const bool diagonal = error >= 0;
    error += diagonal ? 4 * (minor - major) : 4 * minor;
    if (yMajor) {
      at.y += sy;
      if (diagonal) at.x += 1;
    } else {
      at.x += 1;
      if (diagonal) at.y += sy;
    }
    dots.push_back(at);
  }
  return dots;
}

// Takes the same drawing calls as the screen but keeps one bool per dot and never clips a line
// before stepping it. The time for a line grows with its full length, so it suits only points at
// moderate distances. Assigning a new Reference clears both the plane and the window.
class Reference {
 public:
  void setWindow(std::optional<Window> window) { window_ = window; }

  // The spans are scaled by 639 and 199, the last column and row, so that opposite window edges
  // land on the outermost dots. The scale is divided out before the multiplication; another order
  // could round differently near a half and move a dot. llrint takes ties to even in the default
  // rounding mode.
  RefDot map(Point p) const {
    if (!window_) return {std::llrint(p.x), std::llrint(p.y)};
    const Window& w = *window_;
    const double xMin = std::min(w.x1, w.x2), xMax = std::max(w.x1, w.x2);
    const double yMin = std::min(w.y1, w.y2), yMax = std::max(w.y1, w.y2);
    const double column = (p.x - xMin) * (639.0 / (xMax - xMin));
    const double row =
        w.yDown ? (p.y - yMin) * (199.0 / (yMax - yMin)) : (yMax - p.y) * (199.0 / (yMax - yMin));
    return {std::llrint(column), std::llrint(row)};
  }

  // The mask is passed by reference so that the sides of a box can share it: where one side stops
  // in the pattern, the next goes on.
  void line(RefDot a, RefDot b, bool on, std::uint16_t& mask) {
    for (const RefDot d : wholeLine(a, b)) {
      // Skipping comes before the rotation, so dots off the screen use up no mask bits and the
      // pattern begins at the first visible dot.
      if (d.x < 0 || d.x >= 640 || d.y < 0 || d.y >= 200) continue;
      // The mask turns left before bit 0 is tested, so bit 15 governs the first dot: 0x8000
      // becomes 0x0001 and sets it. After sixteen dots the pattern repeats.
      mask = static_cast<std::uint16_t>((mask << 1) | (mask >> 15));
      if ((mask & 1u) != 0) plane_[static_cast<std::size_t>(d.y * 640 + d.x)] = on;
    }
  }
  // The mask is a copy, so what one line uses of it does not reach the next.
  void drawLine(Point p1, Point p2, int colour, std::uint16_t mask) {
    line(map(p1), map(p2), colour != 0, mask);
  }
  // The corners are mapped once and the four sides share this call's copy of the mask. The order
  // of the sides therefore matters for dashed boxes, and a corner met by two sides uses two mask
  // bits.
  void drawBox(Point p1, Point p2, int colour, std::uint16_t mask) {
    const RefDot a = map(p1), b = map(p2);
    line({a.x, b.y}, {b.x, b.y}, colour != 0, mask);
    line({a.x, a.y}, {b.x, a.y}, colour != 0, mask);
    line({b.x, a.y}, {b.x, b.y}, colour != 0, mask);
    line({a.x, a.y}, {a.x, b.y}, colour != 0, mask);
  }

  // Where the screen differs from the reference, as a message; empty when they agree.
  std::string differences(const GraphicsScreen& screen) const {
    // The result is text rather than a bool so that a failed comparison with "" shows how many
    // dots differ and where the first one is.
    int count = 0;
    std::string first;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (screen.dot(x, y) == plane_[static_cast<std::size_t>(y * 640 + x)]) continue;
        if (count++ == 0) first = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
      }
    }
    return count == 0 ? "" : std::to_string(count) + " dots differ, first at " + first;
  }

 private:
  std::optional<Window> window_;
  // Row-major, indexed by y * 640 + x. The vector is built with parentheses because braces would
  // be read as a list of two values.
  std::vector<bool> plane_ = std::vector<bool>(640 * 200, false);
};

// ---- mapping ----

TEST(GraphicsMapping, WorldPointsGoToTheNearestDotWithTiesToEven) {
  // This window is 150 by 140 units, so (0,0) lies at column 40 * 639 / 150 = 170.4 and row 120 *
  // 199 / 140 = 170.57, which gives dot (170,171). Larger y values lie higher on the screen unless
  // yDown is set.
  const Window chart{-40, -20, 110, 120};
  const struct {
    std::optional<Window> window;
    Point point;
    std::pair<int, int> dot;
  } cases[] = {
      {chart, {0, 0}, {170, 171}},
      {chart, {100, 100}, {596, 28}},
      {chart, {50, 50}, {383, 100}},
      {chart, {10, 10}, {213, 156}},
      {chart, {85, 50}, {532, 100}},  // column 532.5: halfway goes to the even dot
      {chart, {-40, -20}, {0, 199}},
      {chart, {110, 120}, {639, 0}},
      {Window{110, 120, -40, -20}, {0, 0}, {170, 171}},  // corners in the other order
      {Window{0, 0, 639, 199, true}, {10, 20}, {10, 20}},
      {Window{0, 0, 6.39, 1.99, true}, {0.1, 1.5}, {10, 150}},
      {std::nullopt, {3.5, 2.5}, {4, 2}},  // without a window, halfway goes to the even dot
      {std::nullopt, {2.5, 7.5}, {2, 8}},
      {std::nullopt, {638.6, 0.4}, {639, 0}},
  };
  for (const auto& c : cases) {
    // A new screen for each case, so that neither a window nor a dot is left over from the case
    // before.
    GraphicsScreen screen;
    if (c.window)
      screen.setWorldWindow(c.window->x1, c.window->y1, c.window->x2, c.window->y2,
                            c.window->yDown);
    // A line from a point to itself sets exactly one dot, which shows where the point was mapped.
    screen.drawLine(c.point, c.point);
    EXPECT_EQ(dotsOf(screen), Dots{c.dot}) << c.point.x << "," << c.point.y;
  }
}

TEST(GraphicsMapping, WindowsWithoutAnAreaAreIllegalFunctionCalls) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Besides equal edges, the list has corners that are not numbers or are infinite, and a width so
  // small that dividing 639 by it overflows to infinity.
  const Window cases[] = {{5, 0, 5, 10},  {0, 3, 10, 3},  {0, 0, 0, 0},   {nan, 0, 1, 1},
                          {1, 0, nan, 1}, {0, 1, 1, nan}, {0, 0, inf, 1}, {0, 0, 1e-320, 1}};
  for (const Window& w : cases) {
    GraphicsScreen screen;
    try {
      screen.setWorldWindow(w.x1, w.y1, w.x2, w.y2);
      // Reached only when the call returns without throwing. The failure is not fatal, so the
      // remaining windows are still tried.
      ADD_FAILURE() << "accepted " << w.x1 << "," << w.y1 << " " << w.x2 << "," << w.y2;
    } catch (const FatalError& error) {
      EXPECT_EQ(error.message, message::kIllegalFunctionCall);
    }
  }
}

TEST(GraphicsMapping, ClearCancelsTheWindow) {
  GraphicsScreen screen;
  screen.setWorldWindow(-40, -20, 110, 120);
  screen.clear();
  // Had the window survived, (5,6) would land on (192,162) instead.
  screen.drawLine({5, 6}, {5, 6});
  EXPECT_EQ(dotsOf(screen), (Dots{{5, 6}}));
}

// ---- stepping, direction and masks ----

TEST(GraphicsLines, StepAlongTheLongerAxisByTheQuarterDotRule) {
  // The dots are listed in drawing order and sorted for the comparison. A mask with one bit set
  // picks out a single position: 0x8000 the first dot, 0x4000 the second, and then again every
  // sixteen dots.
  const struct {
    Point p1, p2;
    std::uint16_t mask;
    Dots dots;
  } cases[] = {
      {{0, 0}, {4, 1}, 0xFFFF, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {{4, 1}, {0, 0}, 0xFFFF, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {{0, 0},
       {8, 1},
       0xFFFF,
       {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}},
      {{0, 0}, {1, 4}, 0xFFFF, {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
      {{0, 4}, {4, 0}, 0xFFFF, {{4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}}},  // equal: vertical axis
      {{7, 7}, {7, 7}, 0xFFFF, {{7, 7}}},
      // The first dot shows where drawing starts: the smaller column, else the first point.
      {{4, 1}, {0, 0}, 0x8000, {{0, 0}}},
      {{9, 3}, {2, 5}, 0x8000, {{2, 5}}},
      {{5, 3}, {5, 0}, 0x8000, {{5, 3}}},
      {{5, 0}, {5, 3}, 0x8000, {{5, 0}}},
      {{0, 0}, {19, 0}, 0x0001, {{15, 0}}},          // bit 15 first, bit 0 at the sixteenth dot
      {{0, 0}, {19, 0}, 0x4000, {{1, 0}, {17, 0}}},  // and round again
      {{0, 0}, {19, 0}, 0x0000, {}},
  };
  for (const auto& c : cases) {
    GraphicsScreen screen;
    screen.drawLine(c.p1, c.p2, 1, c.mask);
    EXPECT_EQ(dotsOf(screen), sorted(c.dots))
        << c.p1.x << "," << c.p1.y << " to " << c.p2.x << "," << c.p2.y << " mask " << c.mask;
  }
}

TEST(GraphicsLines, ChartLinesWithDashMasks) {
  GraphicsScreen screen;
  screen.setWorldWindow(-40, -20, 110, 120);
  // Vertical with 0xF0F0: from row 171 upward, four set, four skipped, up to row 28.
  screen.drawLine({0, 0}, {0, 100}, 1, 0xF0F0);
  Dots expected;
  for (int row = 171; row >= 28; --row) {
    // The line is vertical, so it starts at its first point, row 171. Rows 171 to 168 are set, 167
    // to 164 are skipped, and so on.
    if ((171 - row) / 4 % 2 == 0) expected.emplace_back(170, row);
  }
  EXPECT_EQ(dotsOf(screen), sorted(expected));

  // Horizontal with 0xFF00, given right to left: from its left end, eight set, eight skipped.
  screen.clear();
  // clear() cancelled the window, so it has to be set again before world units can be used.
  screen.setWorldWindow(-40, -20, 110, 120);
  screen.drawLine({100, 50}, {0, 50}, 1, 0xFF00);
  expected.clear();
  // The pattern counts from column 170 although the line was given from the right: columns 170 to
  // 177 are set and 178 to 185 skipped. World y 50 lies at row 99.5, which goes to the even row
  // 100.
  for (int column = 170; column <= 596; ++column) {
    if ((column - 170) / 8 % 2 == 0) expected.emplace_back(column, 100);
  }
  EXPECT_EQ(dotsOf(screen), expected);
}

TEST(GraphicsLines, EveryLineStartsItsMaskAfresh) {
  GraphicsScreen screen;
  screen.drawLine({0, 0}, {0, 5}, 1, 0xF0F0);  // six dots: the mask stops inside a gap
  // If the mask ran on from the first line, this one would begin with the two remaining skipped
  // dots and set rows 2 to 5 instead of 0 to 3.
  screen.drawLine({10, 0}, {10, 5}, 1, 0xF0F0);
  EXPECT_EQ(dotsOf(screen),
            sorted({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {10, 0}, {10, 1}, {10, 2}, {10, 3}}));
}

TEST(GraphicsLines, ColourZeroDrawsBackgroundAndClearBitsLeaveDotsAlone) {
  GraphicsScreen screen;
  screen.drawLine({0, 0}, {15, 0});
  // The first eight mask bits are clear and leave columns 0 to 7 as they were; the next eight are
  // set and turn columns 8 to 15 back to background.
  screen.drawLine({0, 0}, {15, 0}, 0, 0x00FF);
  Dots expected;
  for (int x = 0; x < 8; ++x) expected.emplace_back(x, 0);
  EXPECT_EQ(dotsOf(screen), expected);
}

TEST(GraphicsBoxes, FourSidesInOrderWithTheMaskRunningOn) {
  // Drawing order (x1,y2)-(x2,y2), (x1,y1)-(x2,y1), (x2,y1)-(x2,y2), (x1,y1)-(x1,y2): fourteen
  // dots in all; 0x9249 sets every third, a corner drawn twice keeps its first setting.
  const struct {
    // In the first case, counting dots from 0, the mask sets numbers 0, 3, 6, 9 and 12. The bottom
    // side takes 0 to 3 and sets both its ends, the top side takes 4 to 7 and sets (12,20), the
    // right side takes 8 to 10 and sets (13,21), and the left side takes 11 to 13 and sets
    // (10,21). Swapping the corners changes which side comes first, and so the dots.
    Point p1, p2;
    std::uint16_t mask;
    Dots dots;
  } cases[] = {
      {{10, 20}, {13, 22}, 0x9249, {{10, 22}, {13, 22}, {12, 20}, {13, 21}, {10, 21}}},
      {{13, 22}, {10, 20}, 0x9249, {{10, 20}, {13, 20}, {12, 22}, {10, 21}, {13, 21}}},
      {{10, 20},
       {13, 22},
       0xFFFF,
       {{10, 20},
        {11, 20},
        {12, 20},
        {13, 20},
        {10, 21},
        {13, 21},
        {10, 22},
        {11, 22},
        {12, 22},
        {13, 22}}},
      {{5, 5}, {5, 5}, 0xFFFF, {{5, 5}}},
  };
  for (const auto& c : cases) {
    GraphicsScreen screen;
    screen.drawBox(c.p1, c.p2, 1, c.mask);
    EXPECT_EQ(dotsOf(screen), sorted(c.dots)) << c.p1.x << "," << c.p1.y << " mask " << c.mask;
  }
}

TEST(GraphicsBoxes, ChartFrame) {
  GraphicsScreen screen;
  screen.setWorldWindow(-40, -20, 110, 120);
  screen.drawBox({0, 0}, {100, 100});
  // Built row by row, so it needs no sorting. The corners belong to the top and bottom rows only;
  // the side loop leaves out rows 28 and 171 so that no dot is listed twice.
  Dots expected;
  for (int x = 170; x <= 596; ++x) expected.emplace_back(x, 28);
  for (int y = 29; y < 171; ++y) {
    expected.emplace_back(170, y);
    expected.emplace_back(596, y);
  }
  for (int x = 170; x <= 596; ++x) expected.emplace_back(x, 171);
  EXPECT_EQ(dotsOf(screen), expected);
}

// ---- clipping ----

TEST(GraphicsClipping, CutLinesSetTheDotsOfTheWholeLineWithTheMaskFromTheFirstOnScreen) {
  const struct {
    Point p1, p2;
    std::uint16_t mask;
  } cases[] = {
      {{-50, 30}, {100, 80}, 0xF0F0},       // left edge
      {{-500, 199}, {30, 0}, 0xE38E},       // left edge, shallow, upward
      {{600, 10}, {700, 190}, 0xF0F0},      // right edge, steep
      {{500, 120}, {2000, 130}, 0xA5A5},    // right edge, shallow
      {{300, -40}, {320, 60}, 0xF0F0},      // top edge
      {{400, -300}, {380, 50}, 0xCCCC},     // top edge, from the right
      {{50, 150}, {400, 260}, 0xF00F},      // bottom edge
      {{-3000, 50}, {3000, 150}, 0xFFFF},   // both side edges
      {{-100, -100}, {700, 300}, 0x9249},   // two corners
      {{700, -7}, {-60, 207}, 0xFF00},      // the other two
      {{321, 1000}, {322, -1000}, 0xF0F0},  // top and bottom, nearly vertical
      {{-1, -1}, {640, 200}, 0xFFFF},       // just beyond both corners
      // Wholly outside: beside, above, below, and passing a corner.
      {{-10, -10}, {-1, -500}, 0xFFFF},
      {{700, 0}, {800, 199}, 0xFFFF},
      {{0, -5}, {639, -1}, 0xFFFF},
      {{-5, 250}, {645, 201}, 0xFFFF},
      {{-3, 2}, {2, -3}, 0xFFFF},
      {{630, 205}, {645, 190}, 0xFFFF},
  };
  for (const auto& c : cases) {
    // Both directions are drawn so that each end gets its turn as the one that is cut off. The
    // reference sees the same order of points, since that order sets the mask phase of a vertical
    // line.
    for (const bool reversed : {false, true}) {
      GraphicsScreen screen;
      Reference reference;
      const Point a = reversed ? c.p2 : c.p1, b = reversed ? c.p1 : c.p2;
      screen.drawLine(a, b, 1, c.mask);
      reference.drawLine(a, b, 1, c.mask);
      EXPECT_EQ(reference.differences(screen), "")
          << a.x << "," << a.y << " to " << b.x << "," << b.y;
    }
  }
}

TEST(GraphicsClipping, EndPointsFarBeyondSixteenBits) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The expected dots are written out here because the reference would have to step billions of
  // dots. A period of 1000 is longer than a row, so it gives a solid line.
  const auto row = [](int y, int from, int to, int period) {
    Dots dots;
    for (int x = from; x <= to; ++x) {
      if ((x - from) / period % 2 == 0) dots.emplace_back(x, y);
    }
    return dots;
  };
  const auto column = [](int x) {
    Dots dots;
    for (int y = 0; y < 200; ++y) {
      // The line in this case runs from y 1e9 to y -1e9 and enters the screen at row 199. With
      // 0xFF00, rows 199 to 192 are set and 191 to 184 skipped.
      if ((199 - y) / 8 % 2 == 0) dots.emplace_back(x, y);  // drawn from the bottom
    }
    return dots;
  };
  // The line leaves the screen at the bottom edge, so its last visible dot is (199,199).
  Dots diagonal;
  for (int i = 100; i < 200; ++i) diagonal.emplace_back(i, i);
  const Window chart{-40, -20, 110, 120};
  const struct {
    std::optional<Window> window;
    Point p1, p2;
    std::uint16_t mask;
    Dots dots;
  } cases[] = {
      {std::nullopt, {-1e9, 50}, {1e9, 50}, 0xFF00, row(50, 0, 639, 8)},
      {std::nullopt, {1e9, 50}, {-1e9, 50}, 0xFF00, row(50, 0, 639, 8)},
      {std::nullopt, {300, 1e9}, {300, -1e9}, 0xFF00, column(300)},
      {std::nullopt, {100, 100}, {1e9, 1e9}, 0xFFFF, diagonal},
      {std::nullopt, {1e9, 1e9}, {100, 100}, 0xFFFF, diagonal},
      {std::nullopt, {0, 7}, {inf, 7}, 0xFFFF, row(7, 0, 639, 1000)},
      {std::nullopt, {-3e38, 7}, {3e38, 7}, 0xFFFF, row(7, 0, 639, 1000)},
      {std::nullopt, {-1e9, -1e9}, {-1e9, 1e9}, 0xFFFF, {}},
      {std::nullopt, {1e30, -1e30}, {2e30, 1e30}, 0xFFFF, {}},
      {std::nullopt, {nan, 5}, {10, 5}, 0xFFFF, {}},
      {chart, {-1e9, 50}, {1e9, 50}, 0xFFFF, row(100, 0, 639, 1000)},
      {chart, {1e9, 0}, {-1e9, 0}, 0xFF00, row(171, 0, 639, 8)},
  };
  for (const auto& c : cases) {
    GraphicsScreen screen;
    if (c.window) screen.setWorldWindow(c.window->x1, c.window->y1, c.window->x2, c.window->y2);
    screen.drawLine(c.p1, c.p2, 1, c.mask);
    EXPECT_EQ(dotsOf(screen), sorted(c.dots))
        << c.p1.x << "," << c.p1.y << " to " << c.p2.x << "," << c.p2.y;
  }
}

TEST(GraphicsClipping, BoxesWithCornersFarOff) {
  GraphicsScreen screen;
  // The left and right sides lie a billion dots away and the bottom side far below. The mask is
  // solid, so the order of the sides has no effect here.
  screen.drawBox({-1e9, 10}, {1e9, 1e12}, 1, 0xFFFF);  // only the top side is on the screen
  Dots expected;
  for (int x = 0; x < 640; ++x) expected.emplace_back(x, 10);
  EXPECT_EQ(dotsOf(screen), expected);
}

// Thousands of random lines and boxes in random windows, with random masks and colours, checked
// against the reference where the points are moderate; huge points must merely be harmless.
TEST(GraphicsClipping, RandomLinesAndBoxesMatchTheReference) {
  // The fixed seed makes a failure repeatable. Adding, removing or reordering a random draw
  // changes everything drawn after it, and the distributions may give other values with another
  // standard library.
  std::mt19937_64 rng(20240611);
  const auto uniform = [&rng](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  };
  const auto chance = [&rng](double p) { return std::bernoulli_distribution(p)(rng); };
  // 65536 is just past the unsigned 16-bit range and -32769 just below the signed one; 3.4e38 is
  // close to the largest float.
  const double huge[] = {1e9, -1e9, 1e15, -1e30, 3.4e38, -3.4e38, 65536, -32769};

  // The lines with huge end points go to wild, which is never compared, so that they leave no dots
  // on the screen the reference is checked against.
  GraphicsScreen screen, wild;
  Reference reference;
  std::optional<Window> window;
  for (int i = 0; i < 4000; ++i) {
    // Every hundred drawings start again on empty screens with a new window or none. The clearing
    // has to come before setWorldWindow, since it cancels the window.
    if (i % 100 == 0) {
      screen.clear();
      wild.clear();
      reference = Reference{};
      window.reset();
      if (chance(0.7)) {
        // A span of at least 0.5 keeps the scale finite, so setWorldWindow accepts the window.
        const double width = uniform(0.5, 2000), height = uniform(0.5, 2000);
        const double x = uniform(-1000, 1000), y = uniform(-1000, 1000);
        window = chance(0.5) ? Window{x, y, x + width, y + height, chance(0.2)}
                             : Window{x + width, y + height, x, y, chance(0.2)};
        screen.setWorldWindow(window->x1, window->y1, window->x2, window->y2, window->yDown);
        wild.setWorldWindow(window->x1, window->y1, window->x2, window->y2, window->yDown);
      }
      reference.setWindow(window);
    }
    const auto moderate = [&]() -> Point {
      // Without a window a unit is a dot, so the points are whole dots from well outside the
      // screen on every side.
      if (!window) return {std::round(uniform(-1500, 2100)), std::round(uniform(-1500, 1700))};
      const double w = std::abs(window->x2 - window->x1), h = std::abs(window->y2 - window->y1);
      const double x0 = std::min(window->x1, window->x2), y0 = std::min(window->y1, window->y2);
      // Points reach one and a half window spans beyond either edge, about columns -959 to 1598,
      // so many lines need clipping while the reference can still step them whole.
      return {uniform(x0 - 1.5 * w, x0 + 2.5 * w), uniform(y0 - 1.5 * h, y0 + 2.5 * h)};
    };
    const Point p1 = moderate();
    // Now and then an end point on a screen edge or a line straight along an axis.
    Point p2 = moderate();
    // Two independent random values would almost never be equal, so vertical and horizontal lines
    // are made on purpose. When both chances hit, the line is a single point.
    if (chance(0.1)) p2.x = p1.x;
    if (chance(0.1)) p2.y = p1.y;
    const auto mask = static_cast<std::uint16_t>(chance(0.3) ? 0xFFFF : rng() & 0xFFFF);
    const int colour = chance(0.8) ? 1 : 0;
    const bool box = chance(0.2);
    if (box) {
      screen.drawBox(p1, p2, colour, mask);
      reference.drawBox(p1, p2, colour, mask);
    } else {
      screen.drawLine(p1, p2, colour, mask);
      reference.drawLine(p1, p2, colour, mask);
    }
    // Comparing reads all 128000 dots, so it is done once in twenty drawings. The last check of a
    // batch falls on its hundredth drawing, just before the clear. ASSERT stops the test here,
    // because a wrong dot would stay and fail the later checks too.
    if (i % 20 == 19) {
      ASSERT_EQ(reference.differences(screen), "") << "after drawing " << i;
    }

    // The same with one or both end points huge, on a screen of its own.
    const Point q1 = chance(0.5) ? Point{huge[rng() % 8], p1.y} : Point{p1.x, huge[rng() % 8]};
    // q1 has one huge coordinate; q2 is either the moderate point or huge in both. Nothing is
    // expected of the dots, only that the calls return.
    const Point q2 = chance(0.5) ? p2 : Point{huge[rng() % 8], huge[rng() % 8]};
    if (box) {
      wild.drawBox(q1, q2, colour, mask);
    } else {
      wild.drawLine(q1, q2, colour, mask);
    }
  }
}

// ---- text cells ----

TEST(GraphicsText, ACharacterReplacesItsWholeCellAndLaterLinesCrossIt) {
  GraphicsScreen screen;
  screen.drawLine({0, 12}, {639, 12});  // through text row 2
  screen.cellWritten(2, 3, 'A');        // dots 16-23 by 8-15
  const Glyph& glyph = fontGlyph('A');
  for (int y = 8; y < 16; ++y) {
    for (int x = 16; x < 24; ++x) {
      // A glyph has one byte for each dot row with its leftmost dot in the top bit, so column 16
      // tests 0x80 and column 23 tests 0x01. Dots outside the glyph must be background, even where
      // the line had set them.
      const bool inGlyph = (glyph[static_cast<std::size_t>(y - 8)] & (0x80 >> (x - 16))) != 0;
      EXPECT_EQ(screen.dot(x, y), inGlyph) << x << "," << y;
    }
  }
  // The dots on either side of the cell still show the line, so the write stayed within its eight
  // columns.
  EXPECT_TRUE(screen.dot(15, 12));
  EXPECT_TRUE(screen.dot(24, 12));
  screen.cellWritten(2, 3, ' ');
  for (int x = 16; x < 24; ++x) EXPECT_FALSE(screen.dot(x, 12));
  screen.drawLine({20, 0}, {20, 30});
  for (int y = 8; y < 16; ++y) EXPECT_TRUE(screen.dot(20, y));
}

TEST(GraphicsText, ScrollingMovesTextRowsTwoToTwentyFourUpAndLeavesRowTwentyFive) {
  GraphicsScreen screen;
  TextScreen text;
  // The observer is set before the first character, so that the writes below reach the bitmap as
  // well as the text.
  text.setCellObserver(&screen);
  text.locate(1, 1);
  text.putChar('1');
  text.locate(2, 1);
  text.putChar('2');
  text.locate(24, 80);
  text.putChar('Z');
  text.locate(25, 5);
  text.putChar('F');
  // Compares the 64 dots of a cell with the glyph, set and unset alike. Rows and columns count
  // from 1, so cell (1,1) starts at dot (0,0).
  const auto cellIs = [&screen](int row, int column, unsigned char ch) {
    const Glyph& glyph = fontGlyph(ch);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool want = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
        if (screen.dot(8 * (column - 1) + x, 8 * (row - 1) + y) != want) return false;
      }
    }
    return true;
  };
  text.lineEnd();  // on row 25: rows 1-24 scroll
  // The '2' has moved into row 1 and replaced the '1', which is gone from the screen.
  EXPECT_TRUE(cellIs(1, 1, '2'));
  EXPECT_TRUE(cellIs(23, 80, 'Z'));
  EXPECT_TRUE(cellIs(24, 80, ' '));
  EXPECT_TRUE(cellIs(25, 5, 'F'));
  // The cell checks look at four cells only. If the number of set dots on the screen equals that
  // of the three remaining glyphs, scrolling left no stray dots elsewhere.
  std::size_t glyphDots = 0;
  for (const char ch : {'2', 'Z', 'F'}) {
    for (const std::uint8_t row : fontGlyph(static_cast<unsigned char>(ch))) {
      glyphDots += static_cast<std::size_t>(std::popcount(row));
    }
  }
  EXPECT_EQ(dotsOf(screen).size(), glyphDots);
  // Clearing the text empties the bitmap too, row 25 included, although scrolling had kept that
  // row.
  text.clear();
  EXPECT_TRUE(dotsOf(screen).empty());
}

}  // namespace
}  // namespace console
