// The walk over the products of a chart's order range that hands each line to the drawing step.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "console/model/errors.h"
#include "mixchart/chart.h"
#include "mixchart/chart_test_support.h"
#include "mixchart/state_setup.h"

namespace mixchart {
namespace {

// Type 4 (Fout = Fin + Flo) with the input fixed at 100, axis 150 to 250: at plotMid 200 the LO
// is 100 and the spur N*100 + M*100.
State fixedInput100(float delta) {
  State s;
  s.conversionType = 4;
  s.inputSign = 1;
  s.loSign = 1;
  s.fixedChoice = 3;
  s.inputFreq = 100;
  s.plotMin = 150;
  s.plotMax = 250;
  s.plotMid = 200;
  s.spurDelta = delta;
  return s;
}

// Type 1 (Fout = Fin - Flo) with the output fixed at 10.
State fixedOutput10(float plotMin, float plotMax, float delta) {
  State s;
  s.conversionType = 1;
  s.inputSign = 1;
  s.loSign = -1;
  s.fixedChoice = 1;
  s.outputFreq = 10;
  s.plotMin = plotMin;
  s.plotMax = plotMax;
  s.plotMid = (plotMin + plotMax) / 2;
  s.spurDelta = delta;
  return s;
}

TEST(SpurLines, SkippedSpursGiveUpTheirLetter) {
  testing::ExpectedChart screen;  // a graphics screen to draw on
  State s = fixedInput100(1000);
  s.minOrder = 2;
  s.maxOrder = 3;
  screen.window();
  const Lettering lettering = drawSpurLines(mixerOf(s), axesOf(s), screen.console);
  // (-2, 1) and (1, -2) lie below 0 at plotMid; the other four are lettered in order.
  EXPECT_EQ(console::testing::screenRow(screen.console, 2), "A -1  +1");
  EXPECT_EQ(console::testing::screenRow(screen.console, 3).substr(0, 8), "B -1  +2");
  EXPECT_EQ(console::testing::screenRow(screen.console, 4).substr(0, 8), "C +1  -1");
  EXPECT_EQ(console::testing::screenRow(screen.console, 5).substr(0, 8), "D +2  -1");
  EXPECT_EQ(lettering.labelCode, 69);
}

TEST(SpurLines, OrdersTwoToTwentyExamine380PairsWithABreakCheckBeforeEach) {
  for (const int checks : {380, 379}) {
    testing::ExpectedChart screen;
    State s = fixedOutput10(50, 150, 100);
    s.minOrder = 2;
    s.maxOrder = 20;
    screen.window();
    screen.terminal.breakAfterChecks(checks);
    if (checks == 380) {
      EXPECT_NO_THROW(drawSpurLines(mixerOf(s), axesOf(s), screen.console));
    } else {
      EXPECT_THROW(drawSpurLines(mixerOf(s), axesOf(s), screen.console), console::BreakRequest);
    }
  }
}

// The walk's lines as (letter, N, M).
using Lettered = std::vector<std::tuple<int, int, int>>;
Lettered letteredLines(const State& s, const LineWalkHooks& hooks = {}) {
  Lettered lines;
  forEachDrawnLine(
      mixerOf(s), axesOf(s), ProductSigns::Opposite,
      [&](float code, const ChartLine& line) {
        lines.emplace_back(labelCharacter(code), line.n, line.m);
      },
      hooks);
  return lines;
}

TEST(DrawnLines, LinesLeftOutTakeNoLetter) {
  State s = fixedInput100(1000);
  s.minOrder = 2;
  s.maxOrder = 3;
  // The negative spurs (-2, 1) and (1, -2) are left out by the chart itself.
  EXPECT_EQ(letteredLines(s), (Lettered{{'A', -1, 1}, {'B', -1, 2}, {'C', 1, -1}, {'D', 2, -1}}));
  LineWalkHooks hooks;
  hooks.keep = [](const ChartLine& line) { return !(line.n == -1 && line.m == 2); };
  EXPECT_EQ(letteredLines(s, hooks), (Lettered{{'A', -1, 1}, {'B', 1, -1}, {'C', 2, -1}}));
  hooks.keep = [](const ChartLine&) { return false; };
  EXPECT_EQ(letteredLines(s, hooks), Lettered{});
}

TEST(DrawnLines, TheChartDrawsTheWalksLines) {
  State s = fixedOutput10(50, 150, 100);
  s.minOrder = 2;
  s.maxOrder = 4;
  testing::ExpectedChart screen;
  screen.window();
  drawSpurLines(mixerOf(s), axesOf(s), screen.console);
  Lettered drawn;
  for (const console::DrawnElement& e : screen.display().graphics.displayList()) {
    if (e.tag.role == console::DrawRole::SpurLine)
      drawn.emplace_back(e.tag.letter, e.tag.n, e.tag.m);
  }
  EXPECT_EQ(drawn, letteredLines(s));
}

}  // namespace
}  // namespace mixchart
