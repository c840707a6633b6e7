// The line computation of the spur chart: where the line of a spur product meets the edges of the
// chart square, which pair of edges the chart joins, and the test that leaves out spurs below
// 0 Hz with a fixed input. No I/O; the chart's drawing step and the chart command share it.
#pragma once

#include <cstdint>
#include <optional>

#include "mixchart/mixer_model.h"

namespace mixchart {

// The chart's axes. Chart units run from 0 to 100 on both: x = 0 at plotMin and 100 at plotMax;
// y = 0 at an offset of -spurDelta, 50 at 0 and 100 at +spurDelta. plotMid is the mean of the
// ends, where the negative-spur test looks.
struct ChartAxes {
  float plotMin = 0;
  float plotMax = 0;
  float plotMid = 0;
  float spurDelta = 0;
};

enum class Edge { Left, Right, Top, Bottom };

struct LineEnds {
  // In frequency units: the offsets at the ends of the x axis and the frequencies at which the
  // offset is +-spurDelta (both 0 for a parallel product).
  float deltaLeft = 0;
  float deltaRight = 0;
  float xAtPlusDelta = 0;
  float xAtMinusDelta = 0;
  // The edges the line meets and, where it meets one, its point there in chart units: left
  // (0, leftY), right (100, rightY), top (topX, 100), bottom (bottomX, 0). A point whose edge is
  // not hit is 0.
  bool hitLeft = false;
  bool hitRight = false;
  bool hitTop = false;
  bool hitBottom = false;
  float leftY = 0;
  float rightY = 0;
  float topX = 0;
  float bottomX = 0;
};

// Where the line of product (N, M) meets the edges: an end offset within +-spurDelta (ends
// included) is a side hit; a crossing frequency strictly between plotMin and plotMax is a top or
// bottom hit. So a line through a corner counts there as a side hit only.
LineEnds lineEnds(const Mixer& mixer, const ChartAxes& axes, std::int16_t n, std::int16_t m);

bool isHit(const LineEnds& ends, Edge edge);

struct EdgePoint {
  float x = 0;
  float y = 0;
};

// The point of an edge in chart units.
EdgePoint chartPoint(const LineEnds& ends, Edge edge);

// The same point in frequency units (x, offset): left (plotMin, deltaLeft), right (plotMax,
// deltaRight), top (xAtPlusDelta, +spurDelta), bottom (xAtMinusDelta, -spurDelta).
EdgePoint frequencyPoint(const LineEnds& ends, const ChartAxes& axes, Edge edge);

// The segment the chart draws: the first of the pairs (left, right), (left, top), (left, bottom),
// (right, top), (right, bottom), (top, bottom) whose edges are both hit; none when the line
// misses the square or only touches a corner.
struct Segment {
  Edge first;
  Edge second;
};
std::optional<Segment> drawnSegment(const LineEnds& ends);

// With a fixed input: whether the spur of (N, M) lies below 0 at plotMid, so that its line is
// left out. Always false for the other spur cases and for a line that meets no edge.
bool isNegativeSpur(const Mixer& mixer, const ChartAxes& axes, const LineEnds& ends, std::int16_t n,
                    std::int16_t m);

// One product as the chart hands it to its drawing step.
struct ChartLine {
  std::int16_t n = 0;
  std::int16_t m = 0;
  LineEnds ends;
  std::optional<Segment> segment;  // what is drawn, if anything
};

// The line of product (N, M); none when the negative-spur test leaves it out.
std::optional<ChartLine> chartLine(const Mixer& mixer, const ChartAxes& axes, std::int16_t n,
                                   std::int16_t m);

}  // namespace mixchart
