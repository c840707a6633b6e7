// mixchart chart: the lines the spur chart draws, in drawing order with their letters, the two ends
// of each drawn segment in frequency units, as CSV, JSON or a text table. The JSON adds the filter
// outlines' corners in frequency units and the secondary scale's ends.
//
// The state buildChartInputs builds is the one the plot dialogue would leave for the same
// answers, so drawChart (chart.h) draws the very chart of the screen from it, on any console
// that holds the graphics screen (console::batch::OffscreenConsole needs no terminal).
#pragma once

#include <string>
#include <vector>

#include "console/batch/picture_options.h"
#include "console/batch/run_command.h"
#include "mixchart/chart.h"
#include "mixchart/command_inputs.h"
#include "mixchart/line_ends.h"
#include "mixchart/spur_levels.h"

namespace CLI {
class App;
}  // namespace CLI

namespace mixchart {

struct ChartOptions {
  MixerOptions mixer;
  float from = 0;
  float to = 0;
  bool filterGiven = false;
  std::string filter;                      // CENTER:BW1[:BW2]
  console::batch::PictureOptions picture;  // --image, --size: the chart as a picture
  LevelOptions levels;
};

// The subcommand "chart" with its options, on the program's command line.
CLI::App* addChartCommand(CLI::App& app, ChartOptions& options);

// Checks the options and builds the state from them, with the plot values set as the plot
// dialogue sets them: the axis, plotMid, the secondary scale, spurDelta and the filters with their
// outlines. Throws BadInput for the mixer's options, --from not below --to, or a --filter that is
// not CENTER:BW1[:BW2].
MixerInputs buildChartInputs(const ChartOptions& options);

// A line the chart draws, with the code of its letter.
struct ChartedLine {
  float labelCode = 0;
  ChartLine line;
};

// The lines of the chart of the state, in drawing order, lettered from A (code 65) as the chart
// letters them; lines without a segment and negative spurs with a fixed input are left out, and
// so are those that `keep`, when given, does not keep.
std::vector<ChartedLine> chartedLines(const State& state, ProductSigns signs,
                                      const std::function<bool(const ChartLine&)>& keep = {});

// Checks the options and writes the lines; with --levels each line's level in a column level_dbc
// after offset2 (empty when unknown), and with --threshold only the lines whose level is unknown
// or not below it, lettered without gaps, on the picture too.
void runChart(const ChartOptions& options, console::batch::Output& output);

}  // namespace mixchart
