// Where a spur line meets the chart's edges, the negative-spur test with a fixed input, and the
// walk over the products of the order range.
#include <gtest/gtest.h>

#include "console/model/errors.h"
#include "mixchart/chart.h"
#include "mixchart/chart_test_support.h"

namespace mixchart {
namespace {

// Type 1 (Fout = Fin - Flo) with the output fixed at 10: the offsets are
// (-1, 1): -20, (1, -1): 0, (1, -2): x - 10, (-1, 2): x - 30, (2, -1): -x/2.
State fixedOutput10(float plotMin, float plotMax, float delta) {
  State s;
  s.conversionType = 1;
  s.inputSign = 1;
  s.loSign = -1;
  s.fixedChoice = 1;
  s.fixedCode = "FXDOUT";
  s.outputFreq = 10;
  s.plotMin = plotMin;
  s.plotMax = plotMax;
  s.plotMid = (plotMin + plotMax) / 2;
  s.spurDelta = delta;
  return s;
}

TEST(LineEnds, EdgesAndTheirPoints) {
  struct Case {
    const char* name;
    float plotMin, plotMax, delta;
    std::int16_t n, m;
    std::int16_t left, right, top, bottom;
    float leftY, rightY, topX, bottomX;  // checked where the flag is set
  };
  const Case cases[] = {
      {"the wanted product runs along the middle", 50, 150, 100, 1, -1, 1, 1, 0, 0, 50, 50, 0, 0},
      {"parallel inside the band", 50, 150, 30, -1, 1, 1, 1, 0, 0, 50 - 100.0f / 3, 50 - 100.0f / 3,
       0, 0},
      {"parallel outside the band", 50, 150, 10, -1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
      // Its crossing frequencies are 0, inside an axis from -50 to 150: a vertical line.
      {"parallel outside the band, axis through 0", -50, 150, 10, -1, 1, 0, 0, 1, 1, 0, 0, 25, 25},
      {"left to top", 50, 150, 100, -1, 2, 1, 0, 1, 0, 60, 0, 80, 0},
      {"left to bottom", 50, 150, 30, 2, -1, 1, 0, 0, 1, 50 - 25 * 50.0f / 30, 0, 0, 10},
      // Offset exactly +delta at plotMin and x(+delta) exactly plotMin: a side hit only.
      {"a corner counts as a side", 50, 150, 40, 1, -2, 1, 0, 0, 0, 100, 0, 0, 0},
      // Offset exactly +delta at plotMax; x(+delta) exactly plotMax is no top hit.
      {"an end of the axis is no top hit", 50, 150, 140, 1, -2, 1, 1, 0, 0, 40 * 50.0f / 140 + 50,
       100, 0, 0},
      // -delta <= offset <= delta never holds for a negative delta.
      {"negative delta: top and bottom only", -50, 150, -50, -1, 2, 0, 0, 1, 1, 0, 0, 15, 65},
  };
  for (const Case& c : cases) {
    State s = fixedOutput10(c.plotMin, c.plotMax, c.delta);
    s.hitLeft = s.hitRight = s.hitTop = s.hitBottom = 1;
    computeLineEnds(s, c.n, c.m);
    EXPECT_EQ(s.hitLeft, c.left) << c.name;
    EXPECT_EQ(s.hitRight, c.right) << c.name;
    EXPECT_EQ(s.hitTop, c.top) << c.name;
    EXPECT_EQ(s.hitBottom, c.bottom) << c.name;
    if (c.left) {
      EXPECT_FLOAT_EQ(s.leftY, c.leftY) << c.name;
    }
    if (c.right) {
      EXPECT_FLOAT_EQ(s.rightY, c.rightY) << c.name;
    }
    if (c.top) {
      EXPECT_FLOAT_EQ(s.topX, c.topX) << c.name;
    }
    if (c.bottom) {
      EXPECT_FLOAT_EQ(s.bottomX, c.bottomX) << c.name;
    }
  }
}

TEST(LineEnds, ParallelProductsCrossAtZero) {
  State s = fixedOutput10(50, 150, 100);
  s.xAtPlusDelta = s.xAtMinusDelta = 7;
  computeLineEnds(s, -1, 1);
  EXPECT_EQ(s.deltaLeft, -20);
  EXPECT_EQ(s.deltaRight, -20);
  EXPECT_EQ(s.xAtPlusDelta, 0);
  EXPECT_EQ(s.xAtMinusDelta, 0);
}

// Type 4 (Fout = Fin + Flo) with the input fixed at 100: at plotMid 200 the LO is 100 and the
// spur N*100 + M*100.
State fixedInput100(float delta) {
  State s;
  s.conversionType = 4;
  s.inputSign = 1;
  s.loSign = 1;
  s.fixedChoice = 3;
  s.fixedCode = "FXDIN";
  s.inputFreq = 100;
  s.plotMin = 150;
  s.plotMax = 250;
  s.plotMid = 200;
  s.spurDelta = delta;
  return s;
}

TEST(NegativeSpur, OnlyWithAFixedInputAndAnEdgeHit) {
  struct Case {
    std::int16_t n, m;
    float delta;
    float fixedChoice;
    bool skipped;
  };
  const Case cases[] = {
      {-2, 1, 1000, 3, true},   // -100 at plotMid
      {1, -2, 1000, 3, true},   // -100
      {1, -1, 1000, 3, false},  // exactly 0 is drawn
      {-1, 2, 1000, 3, false},  // +100
      {-2, 1, 1, 3, false},     // no edge hit: not tested
      {-2, 1, 1000, 2, false},  // another spur case: not tested
  };
  for (const Case& c : cases) {
    State s = fixedInput100(c.delta);
    computeLineEnds(s, c.n, c.m);
    s.fixedChoice = c.fixedChoice;
    EXPECT_EQ(isNegativeSpur(s, c.n, c.m), c.skipped) << c.n << "," << c.m << " " << c.delta;
  }
}

TEST(SpurLines, SkippedSpursGiveUpTheirLetter) {
  testing::ExpectedChart screen;  // a graphics screen to draw on
  State s = fixedInput100(1000);
  s.minOrder = 2;
  s.maxOrder = 3;
  s.legendRow = 2;
  s.labelCode = 65;
  screen.window();
  drawSpurLines(s, screen.console);
  // (-2, 1) and (1, -2) lie below 0 at plotMid; the other four are lettered in order.
  EXPECT_EQ(console::testing::screenRow(screen.console, 2), "A -1  +1");
  EXPECT_EQ(console::testing::screenRow(screen.console, 3).substr(0, 8), "B -1  +2");
  EXPECT_EQ(console::testing::screenRow(screen.console, 4).substr(0, 8), "C +1  -1");
  EXPECT_EQ(console::testing::screenRow(screen.console, 5).substr(0, 8), "D +2  -1");
  EXPECT_EQ(s.labelCode, 69);
}

TEST(SpurLines, OrdersTwoToTwentyExamine380PairsWithABreakCheckBeforeEach) {
  for (const int checks : {380, 379}) {
    testing::ExpectedChart screen;
    State s = fixedOutput10(50, 150, 100);
    s.minOrder = 2;
    s.maxOrder = 20;
    s.legendRow = 2;
    s.labelCode = 65;
    screen.window();
    screen.terminal.breakAfterChecks(checks);
    if (checks == 380) {
      EXPECT_NO_THROW(drawSpurLines(s, screen.console));
      EXPECT_EQ(s.spurN, 19);
      EXPECT_EQ(s.spurM, -1);
    } else {
      EXPECT_THROW(drawSpurLines(s, screen.console), console::BreakRequest);
    }
  }
}

}  // namespace
}  // namespace mixchart
