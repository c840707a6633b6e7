// The steps of the spur chart below the screens: the values the plot dialogue derives, the frame
// and the drawing of the spur lines that line_ends.h computes. The screens plotDialogue and chart
// (screens.h) string them together.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "console/model/console.h"
#include "mixchart/line_ends.h"
#include "mixchart/mixer_model.h"
#include "mixchart/state.h"

namespace mixchart {

// ---- values derived in the plot dialogue (plot_geometry.cpp) ----

// secondLeft, secondRight and secondMid: the third mixer frequency (neither fixed nor swept) at
// plotMin and plotMax, chosen by the spur case, and the mean of the two. The mean is what the chart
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

// What the drawing step carries from one spur line to the next during one chart.
struct Lettering {
  float labelCode = 65;  // the letter of the next drawn line (A); raised per line, never wrapped
  float legendRow = 2;   // the slot of the next legend line; kept once the legend is full
  float labelRow = 0;    // the cell of the label written last
  float labelColumn = 0;
};

// The letter after the one with this code: one up, in single precision, never wrapped.
float nextLabelCode(float code);

// What the walk over the chart's lines may be given: a call before each product (the chart's
// break check), and which drawn lines to keep (the lines left out take no letter, so the letters
// run on without gaps).
struct LineWalkHooks {
  std::function<void()> beforeEachProduct;
  std::function<bool(const ChartLine&)> keep;
};

// The lines the chart letters, in the walk's order: every spur product with a segment that the
// negative-spur test does not leave out (and that `keep` keeps), each with the code of its letter,
// from A (65) up by one per line. The chart draws them and the chart command lists them
// (spur_lines.cpp).
void forEachDrawnLine(const Mixer& mixer, const ChartAxes& axes, ProductSigns signs,
                      const std::function<void(float code, const ChartLine& line)>& visit,
                      const LineWalkHooks& hooks = {});

// What a chart weighted by the products' levels adds to the drawing, both optional: which lines
// to keep (forEachDrawnLine) and each drawn line's level band for the display list
// (console::chart_palette::levelBandOf), which the pictures colour and size by.
struct LineLevels {
  std::function<bool(const ChartLine&)> keep;
  std::function<std::uint8_t(const ChartLine&)> band;
};

// Frame, scales and captions, world window, grid and filter outlines (chart_frame.cpp).
void drawChartFrame(const State& state, console::Console& console);

// Every spur product of the order range in the walk's order: its line (line_ends.h) and, unless
// the negative-spur test or levels.keep leaves it out, the drawing step. Ctrl-Break is looked for
// before each product. Returns the lettering after the last line (spur_lines.cpp).
Lettering drawSpurLines(const Mixer& mixer, const ChartAxes& axes, console::Console& console,
                        ProductSigns signs = ProductSigns::Opposite, const LineLevels& levels = {});

// The drawing step of one line: its segment, if it has one, its two labels and its legend line,
// all tagged with the level band (0: none). Returns whether a line was drawn (spur_drawing.cpp).
bool drawSpurProduct(Lettering& lettering, console::Console& console, const ChartLine& line,
                     std::uint8_t levelBand = 0);

// The label cells' own rounding of a float: floor(v) + 1 when the fraction is 0.5 or more.
float halfUp(float value);

// The character that a line with label code `code` gets: the code itself up to 255; past that,
// one fixed character for every further line.
inline constexpr int kLabelPast255 = '*';
int labelCharacter(float code);

// The same character as the chart writes it (the console's byte) and in UTF-8: the code's
// character up to 126, the code page 437 character of codes 127 to 255 as the graphics screen
// shows it, and the chart's "*" past 255.
std::string labelText(float code);
std::string labelUtf8(float code);

// The whole chart of the state, frame and lines, as it stands when the program waits for the key.
// Draws on any console that holds the graphics screen; the screen itself is not needed. The
// levels, when given, leave lines out and tag the others with their bands (the chart command).
Lettering drawChart(const State& state, console::Console& console,
                    ProductSigns signs = ProductSigns::Opposite, const LineLevels& levels = {});

}  // namespace mixchart
