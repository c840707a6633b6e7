// Edge hits and points of a spur line, the segment drawn, and the negative-spur test.
#include "mixchart/line_ends.h"

#include <array>

#include "console/model/checked_math.h"

namespace mixchart {
namespace {

using console::divide;
using console::storeReal;
using console::wide;

// Both ends count, so an offset equal to delta is a hit. A negative delta lets no offset pass.
bool withinDelta(float offset, float delta) {
  return -delta <= offset && offset <= delta;
}

// Chart y of an offset: -delta at 0, zero at 50, +delta at 100.
float chartY(float offset, float delta) {
  // An offset of 20 with delta 100 gives 20 / 100 * 50 + 50 = 60.
  return storeReal(divide(offset, delta) * 50 + 50);
}

// Passing implies plotMin < plotMax, so chartX, called only after this test, has a positive
// divisor.
bool insideAxis(float x, const ChartAxes& axes) {
  return axes.plotMin < x && x < axes.plotMax;
}

// Chart x of a frequency: plotMin at 0, plotMax at 100.
float chartX(float x, const ChartAxes& axes) {
  const double plotMin = axes.plotMin;
  // On an axis from 50 to 150, x = 130 gives (130 - 50) / 100 * 100 = 80.
  return storeReal(divide(wide(x) - plotMin, wide(axes.plotMax) - plotMin) * 100);
}

// The pairs in the order they are tried.
constexpr std::array<Segment, 6> kPairs = {{{Edge::Left, Edge::Right},
                                            {Edge::Left, Edge::Top},
                                            {Edge::Left, Edge::Bottom},
                                            {Edge::Right, Edge::Top},
                                            {Edge::Right, Edge::Bottom},
                                            {Edge::Top, Edge::Bottom}}};

}  // namespace

// Evaluates the product both ways: the offset at each end of the axis, then the frequency at each
// offset limit. The four raw values are kept even where the edge is missed, because frequencyPoint
// returns them without looking at the flags.
LineEnds lineEnds(const Mixer& mixer, const ChartAxes& axes, std::int16_t n, std::int16_t m) {
  LineEnds ends;
  ends.deltaLeft = spurOffset(mixer, n, m, axes.plotMin);
  ends.deltaRight = spurOffset(mixer, n, m, axes.plotMax);
  // Both are 0 for a parallel product (offsetFrequency's own rule).
  ends.xAtPlusDelta = offsetFrequency(mixer, n, m, axes.spurDelta);
  ends.xAtMinusDelta = offsetFrequency(mixer, n, m, -axes.spurDelta);
  if (withinDelta(ends.deltaLeft, axes.spurDelta)) {
    ends.hitLeft = true;
    ends.leftY = chartY(ends.deltaLeft, axes.spurDelta);
  }
  if (withinDelta(ends.deltaRight, axes.spurDelta)) {
    ends.hitRight = true;
    ends.rightY = chartY(ends.deltaRight, axes.spurDelta);
  }
  // A parallel product has 0 for both crossings, so on an axis that spans 0 it sets the top and
  // bottom flags together, at the same x.
  if (insideAxis(ends.xAtPlusDelta, axes)) {
    ends.hitTop = true;
    ends.topX = chartX(ends.xAtPlusDelta, axes);
  }
  if (insideAxis(ends.xAtMinusDelta, axes)) {
    ends.hitBottom = true;
    ends.bottomX = chartX(ends.xAtMinusDelta, axes);
  }
  return ends;
}

bool isHit(const LineEnds& ends, Edge edge) {
  switch (edge) {
    case Edge::Left:
      return ends.hitLeft;
    case Edge::Right:
      return ends.hitRight;
    case Edge::Top:
      return ends.hitTop;
    case Edge::Bottom:
      break;
  }
  return ends.hitBottom;
}

// Does not test the flags: a missed edge gives 0 for its computed coordinate, so ask isHit first.
EdgePoint chartPoint(const LineEnds& ends, Edge edge) {
  switch (edge) {
    case Edge::Left:
      return EdgePoint{0, ends.leftY};
    case Edge::Right:
      return EdgePoint{100, ends.rightY};
    case Edge::Top:
      return EdgePoint{ends.topX, 100};
    case Edge::Bottom:
      break;
  }
  return EdgePoint{ends.bottomX, 0};
}

EdgePoint frequencyPoint(const LineEnds& ends, const ChartAxes& axes, Edge edge) {
  switch (edge) {
    case Edge::Left:
      return EdgePoint{axes.plotMin, ends.deltaLeft};
    case Edge::Right:
      return EdgePoint{axes.plotMax, ends.deltaRight};
    case Edge::Top:
      return EdgePoint{ends.xAtPlusDelta, axes.spurDelta};
    case Edge::Bottom:
      break;
  }
  return EdgePoint{ends.xAtMinusDelta, -axes.spurDelta};
}

std::optional<Segment> drawnSegment(const LineEnds& ends) {
  for (const Segment& pair : kPairs) {
    // The first match wins, so the order of kPairs decides when more than two edges are hit. A
    // parallel line inside the band on an axis that spans 0 has all four flags and is drawn left
    // to right.
    if (isHit(ends, pair.first) && isHit(ends, pair.second)) return pair;
  }
  return std::nullopt;
}

bool isNegativeSpur(const Mixer& mixer, const ChartAxes& axes, const LineEnds& ends, std::int16_t n,
                    std::int16_t m) {
  if (mixer.fixed != FixedFrequency::Input) return false;
  // A line that meets no edge is not tested, so chartLine still returns it, with an empty segment.
  if (!ends.hitLeft && !ends.hitRight && !ends.hitTop && !ends.hitBottom) return false;
  const double inputFreq = mixer.fixedFreq;
  // Solves plotMid = inputSign * Fin + loSign * Flo for Flo. With Fin 100, plotMid 200 and both
  // signs +1, the LO is 100; product (-2, 1) then lies at -200 + 100 = -100 and is left out.
  const float loAtMid =
      storeReal(divide(wide(axes.plotMid) - wide(mixer.inputSign) * inputFreq, wide(mixer.loSign)));
  const double dn = n;
  const double dm = m;
  const float spurAtMid = storeReal(dn * inputFreq + dm * wide(loAtMid));
  return spurAtMid < 0;
}

std::optional<ChartLine> chartLine(const Mixer& mixer, const ChartAxes& axes, std::int16_t n,
                                   std::int16_t m) {
  ChartLine line{n, m, lineEnds(mixer, axes, n, m), std::nullopt};
  // Callers see two kinds of nothing: no ChartLine for a negative spur, and a ChartLine without a
  // segment when no pair of edges is hit.
  if (isNegativeSpur(mixer, axes, line.ends, n, m)) return std::nullopt;
  line.segment = drawnSegment(line.ends);
  return line;
}

}  // namespace mixchart
