// Where a spur line meets the chart's edges, the segment drawn, and the negative-spur test with a
// fixed input.
#include "mixchart/line_ends.h"

#include <gtest/gtest.h>

namespace mixchart {
namespace {

struct Chart {
  Mixer mixer;
  ChartAxes axes;
};

// Type 1 (Fout = Fin - Flo) with the output fixed at 10: the offsets are
// (-1, 1): -20, (1, -1): 0, (1, -2): x - 10, (-1, 2): x - 30, (2, -1): -x/2.
Chart fixedOutput10(float plotMin, float plotMax, float delta) {
  Chart c;
  c.mixer.conversionType = 1;
  c.mixer.inputSign = 1;
  c.mixer.loSign = -1;
  c.mixer.fixed = FixedFrequency::Output;
  c.mixer.fixedFreq = 10;
  c.axes = ChartAxes{plotMin, plotMax, (plotMin + plotMax) / 2, delta};
  return c;
}

TEST(LineEnds, EdgesAndTheirPoints) {
  struct Case {
    const char* name;
    float plotMin, plotMax, delta;
    std::int16_t n, m;
    bool left, right, top, bottom;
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
    const Chart chart = fixedOutput10(c.plotMin, c.plotMax, c.delta);
    const LineEnds e = lineEnds(chart.mixer, chart.axes, c.n, c.m);
    EXPECT_EQ(e.hitLeft, c.left) << c.name;
    EXPECT_EQ(e.hitRight, c.right) << c.name;
    EXPECT_EQ(e.hitTop, c.top) << c.name;
    EXPECT_EQ(e.hitBottom, c.bottom) << c.name;
    if (c.left) {
      EXPECT_FLOAT_EQ(e.leftY, c.leftY) << c.name;
    }
    if (c.right) {
      EXPECT_FLOAT_EQ(e.rightY, c.rightY) << c.name;
    }
    if (c.top) {
      EXPECT_FLOAT_EQ(e.topX, c.topX) << c.name;
    }
    if (c.bottom) {
      EXPECT_FLOAT_EQ(e.bottomX, c.bottomX) << c.name;
    }
  }
}

TEST(LineEnds, ParallelProductsCrossAtZero) {
  const Chart chart = fixedOutput10(50, 150, 100);
  const LineEnds e = lineEnds(chart.mixer, chart.axes, -1, 1);
  EXPECT_EQ(e.deltaLeft, -20);
  EXPECT_EQ(e.deltaRight, -20);
  EXPECT_EQ(e.xAtPlusDelta, 0);
  EXPECT_EQ(e.xAtMinusDelta, 0);
}

TEST(LineEnds, SegmentAndItsPointsInBothUnits) {
  struct Case {
    bool left, right, top, bottom;
    std::optional<Edge> first, second;
  };
  const Case cases[] = {
      {1, 1, 1, 1, Edge::Left, Edge::Right},    {1, 0, 1, 1, Edge::Left, Edge::Top},
      {1, 0, 0, 1, Edge::Left, Edge::Bottom},   {0, 1, 1, 1, Edge::Right, Edge::Top},
      {0, 1, 0, 1, Edge::Right, Edge::Bottom},  {0, 0, 1, 1, Edge::Top, Edge::Bottom},
      {1, 0, 0, 0, std::nullopt, std::nullopt}, {0, 0, 0, 0, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    LineEnds e;
    e.hitLeft = c.left;
    e.hitRight = c.right;
    e.hitTop = c.top;
    e.hitBottom = c.bottom;
    const std::optional<Segment> s = drawnSegment(e);
    ASSERT_EQ(s.has_value(), c.first.has_value());
    if (s) {
      EXPECT_EQ(s->first, *c.first);
      EXPECT_EQ(s->second, *c.second);
    }
  }

  // (-1, 2) from the left edge (offset 20 at 50) to the top (offset 100 at 130).
  const Chart chart = fixedOutput10(50, 150, 100);
  const LineEnds e = lineEnds(chart.mixer, chart.axes, -1, 2);
  const EdgePoint left = frequencyPoint(e, chart.axes, Edge::Left);
  const EdgePoint top = frequencyPoint(e, chart.axes, Edge::Top);
  const EdgePoint bottom = frequencyPoint(e, chart.axes, Edge::Bottom);
  EXPECT_EQ(left.x, 50);
  EXPECT_EQ(left.y, 20);
  EXPECT_EQ(top.x, 130);
  EXPECT_EQ(top.y, 100);
  EXPECT_EQ(bottom.x, -70);
  EXPECT_EQ(bottom.y, -100);
  EXPECT_EQ(chartPoint(e, Edge::Left).x, 0);
  EXPECT_EQ(chartPoint(e, Edge::Left).y, 60);
  EXPECT_EQ(chartPoint(e, Edge::Top).x, 80);
  EXPECT_EQ(chartPoint(e, Edge::Top).y, 100);
}

// Type 4 (Fout = Fin + Flo) with the input fixed at 100: at plotMid 200 the LO is 100 and the
// spur N*100 + M*100.
Chart fixedInput100(float delta) {
  Chart c;
  c.mixer.conversionType = 4;
  c.mixer.inputSign = 1;
  c.mixer.loSign = 1;
  c.mixer.fixed = FixedFrequency::Input;
  c.mixer.fixedFreq = 100;
  c.axes = ChartAxes{150, 250, 200, delta};
  return c;
}

TEST(NegativeSpur, OnlyWithAFixedInputAndAnEdgeHit) {
  struct Case {
    std::int16_t n, m;
    float delta;
    FixedFrequency fixed;
    bool skipped;
  };
  const Case cases[] = {
      {-2, 1, 1000, FixedFrequency::Input, true},   // -100 at plotMid
      {1, -2, 1000, FixedFrequency::Input, true},   // -100
      {1, -1, 1000, FixedFrequency::Input, false},  // exactly 0 is drawn
      {-1, 2, 1000, FixedFrequency::Input, false},  // +100
      {-2, 1, 1, FixedFrequency::Input, false},     // no edge hit: not tested
      {-2, 1, 1000, FixedFrequency::Lo, false},     // another spur case: not tested
  };
  for (const Case& c : cases) {
    Chart chart = fixedInput100(c.delta);
    const LineEnds e = lineEnds(chart.mixer, chart.axes, c.n, c.m);
    chart.mixer.fixed = c.fixed;
    EXPECT_EQ(isNegativeSpur(chart.mixer, chart.axes, e, c.n, c.m), c.skipped)
        << c.n << "," << c.m << " " << c.delta;
    if (c.fixed == FixedFrequency::Input) {
      EXPECT_EQ(chartLine(chart.mixer, chart.axes, c.n, c.m).has_value(), !c.skipped);
    }
  }
}

}  // namespace
}  // namespace mixchart
