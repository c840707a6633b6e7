// The steps of the spur chart below the screens: the values the plot dialogue derives, the frame,
// the edge points of one spur line and its drawing. Each works on the program-wide state; the
// screens plotDialogue and chart (screens.h) string them together.
#pragma once

#include <cstdint>

#include "console/model/console.h"
#include "mixchart/state.h"

namespace mixchart {

// ---- values derived in the plot dialogue (plot_geometry.cpp) ----

// secondLeft, secondRight and secondMid: the third mixer frequency (neither fixed nor swept) at
// plotMin and plotMax, chosen by fixedCode, and the mean of the two. The mean is what the chart
// shows under its middle, also when the ends are folded by an absolute value.
void computeSecondaryScale(State& state);

// The pass band of width `bandwidth` centred geometrically on `center`:
// upper = (sqrt(B^2 + 4 Fc^2) + B) / 2, lower = upper - B, so that upper * lower = Fc^2.
struct BandEdges {
  float lower = 0;
  float upper = 0;
};
BandEdges bandEdges(float center, float bandwidth);

// The corners of the outline of the filter with the given bandwidth about filterCenter, in chart
// units: the band edges on the x axis, +-bandwidth on the offset axis. Nothing is clipped.
Outline filterOutline(const State& state, float bandwidth);

// ---- the chart ----

// Frame, scales and captions, world window, grid and filter outlines; resets legendRow and
// labelCode (chart_frame.cpp).
void drawChartFrame(State& state, console::Console& console);

// Where the line of product (N, M) meets the edges of the chart square: deltaLeft, deltaRight,
// xAtPlusDelta, xAtMinusDelta, the four hit flags and their points (spur_lines.cpp). The side
// edges include their corners, the top and bottom edges do not.
void computeLineEnds(State& state, std::int16_t n, std::int16_t m);

// With a fixed input: whether the spur of (N, M) lies below 0 at plotMid, so that its line is
// left out. Always false for the other spur cases and for a line that meets no edge.
bool isNegativeSpur(const State& state, std::int16_t n, std::int16_t m);

// Every spur product of the order range: its line ends, the negative-spur test and the drawing
// step. Ctrl-Break is looked for before each product (spur_lines.cpp).
void drawSpurLines(State& state, console::Console& console);

// The drawing step for the current spurN, spurM and hit flags: the line between the first pair
// of edges that are both hit, its two labels and its legend line (spur_drawing.cpp).
void drawSpurProduct(State& state, console::Console& console);

// The label cells' own rounding of a float: floor(v) + 1 when the fraction is 0.5 or more.
float halfUp(float value);

// The character that a line with label code `code` gets: the code itself up to 255; past that,
// one fixed character for every further line.
inline constexpr int kLabelPast255 = '*';
int labelCharacter(float code);

// The whole chart, frame and lines, as it stands when the program waits for the key.
inline void drawChart(State& state, console::Console& console) {
  drawChartFrame(state, console);
  drawSpurLines(state, console);
}

}  // namespace mixchart
