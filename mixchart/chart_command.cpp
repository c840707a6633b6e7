// The chart command: the spur chart's lines with their exact edge points.
#include "mixchart/chart_command.h"

#include <CLI/CLI.hpp>
#include <cstdint>

#include "console/batch/number_option.h"
#include "console/batch/offscreen_console.h"
#include "console/batch/picture_drawing.h"
#include "console/batch/table.h"
#include "console/model/cell_render.h"
#include "console/model/chart_palette.h"
#include "console/model/checked_math.h"
#include "console/render/picture.h"
#include "mixchart/chart.h"
#include "mixchart/state_setup.h"

namespace mixchart {
namespace {

using console::batch::Cell;
using console::batch::JsonValue;
using console::batch::readNumber;
using console::batch::refuseValue;

// Splits at each colon and takes two or three numbers. For "70:10:5" the passes start at 0, 3 and
// 6 and read 70, 10 and 5; the last one finds no further colon and ends the loop.
void checkFilter(const std::string& text, MixerInputs& inputs) {
  std::vector<float> values;
  std::size_t start = 0;
  for (;;) {
    const std::size_t colon = text.find(':', start);
    // Tested before reading, so a fourth part is refused for its form whatever text it holds.
    if (values.size() == 3) refuseValue("--filter", text, "must be CENTER:BW1[:BW2]");
    // On the last part colon is npos, and the huge count that results makes substr run to the end
    // of the text.
    values.push_back(readNumber("--filter", text.substr(start, colon - start)));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  if (values.size() < 2) refuseValue("--filter", text, "must be CENTER:BW1[:BW2]");
  // A missing second bandwidth is passed on as nullopt rather than 0, which keeps "one filter"
  // distinct from a width that was typed.
  setFilters(inputs.state, values[0], values[1],
             values.size() == 3 ? std::optional<float>(values[2]) : std::nullopt);
}

// The outline of a filter in frequency units: its corners (band edge, offset) in the order the
// chart draws them.
JsonValue outlineJson(const State& state, float bandwidth) {
  // The bandwidth is a parameter because both filters share one centre. A centre of 4 and a width
  // of 6 give sqrt(36 + 64) = 10, so upper is 8 and lower is 2.
  const BandEdges edges = bandEdges(state.filterCenter, bandwidth);
  const auto corner = [](float x, float offset) { return JsonValue::array({x, offset}); };
  JsonValue outline = JsonValue::object();
  outline["bandwidth"] = bandwidth;
  outline["lower"] = edges.lower;
  outline["upper"] = edges.upper;
  // With those numbers the corners are (2, 6), (8, 0), (8, -6) and (2, 0), a parallelogram rather
  // than a rectangle.
  outline["corners"] = JsonValue::array({corner(edges.lower, bandwidth), corner(edges.upper, 0),
                                         corner(edges.upper, -bandwidth), corner(edges.lower, 0)});
  return outline;
}

// The third frequency the secondary scale stands for.
const char* secondaryName(SpurCase spurCase) {
  // There is no default label, so a compiler that checks switches over enumerations can report a
  // case added later. The two cases that break share the result below.
  switch (spurCase) {
    case SpurCase::FXDLO1:
      return "out";
    case SpurCase::FXDLO2:
      return "in";
    case SpurCase::FXDOUT:
    case SpurCase::FXDIN:
      break;
  }
  return "lo";
}

}  // namespace

CLI::App* addChartCommand(CLI::App& app, ChartOptions& options) {
  CLI::App* command =
      app.add_subcommand("chart", "the lines of the spur chart from --from to --to, lettered");
  addMixerOptions(*command, options.mixer);
  console::batch::addNumber(*command, "--from", options.from, "the left end of the x axis");
  console::batch::addNumber(*command, "--to", options.to, "the right end of the x axis");
  // A callback instead of a bound string, so that filterGiven records whether the option appeared
  // at all. It holds a reference to options, which must therefore live until parsing is done.
  command
      ->add_option_function<std::string>(
          "--filter",
          [&options](const std::string& text) {
            options.filter = text;
            options.filterGiven = true;
          },
          "one or two filter outlines about CENTER")
      ->type_name("CENTER:BW1[:BW2]");
  console::batch::addPictureOptions(*command, options.picture, "the spur chart",
                                    console::render::kDefaultChartSize);
  addLevelOptions(*command, options.levels);
  return command;
}

// Turns the parsed options into a state ready for drawing, plus the fields that describe the
// inputs. The filter is optional here, and its checks come after those of the mixer and the range.
MixerInputs buildChartInputs(const ChartOptions& options) {
  MixerInputs inputs = checkMixerOptions(options.mixer);
  if (!(options.from < options.to)) {
    refuseValue("--from", console::batch::cellText(options.from),
                "must be below --to (" + console::batch::cellText(options.to) + ")");
  }
  State& state = inputs.state;
  state.plotMin = options.from;
  state.plotMax = options.to;
  derivePlotScales(state);
  inputs.fields.emplace_back("from", options.from);
  inputs.fields.emplace_back("to", options.to);
  if (options.filterGiven) checkFilter(options.filter, inputs);
  // Read only after checkFilter, which may have changed the filter count.
  const bool filters = state.filterCount > 0;
  const bool second = state.filterCount == 2;
  // The three filter fields are added even when no filter is given, so the set of fields stays the
  // same from run to run. With one filter, bandwidth2 is an empty cell.
  inputs.fields.emplace_back("filter_center", filters ? Cell{state.filterCenter} : Cell{});
  inputs.fields.emplace_back("bandwidth1", filters ? Cell{state.bandwidth1} : Cell{});
  inputs.fields.emplace_back("bandwidth2", second ? Cell{state.bandwidth2} : Cell{});
  return inputs;
}

// Collects copies of the lines in the walk's order. Letters are handed out after keep has been
// applied, so the codes here have no gaps; an empty keep leaves no line out.
std::vector<ChartedLine> chartedLines(const State& state, ProductSigns signs,
                                      const std::function<bool(const ChartLine&)>& keep) {
  std::vector<ChartedLine> lines;
  LineWalkHooks hooks;
  hooks.keep = keep;
  forEachDrawnLine(
      mixerOf(state), axesOf(state), signs,
      [&](float code, const ChartLine& line) {
        lines.push_back(ChartedLine{code, line});
      },
      hooks);
  return lines;
}

// Checks every option first, then computes the lines, writes the picture if one is wanted, and
// prints the table last.
void runChart(const ChartOptions& options, console::batch::Output& output) {
  MixerInputs inputs = buildChartInputs(options);
  console::batch::PictureOptions picture = options.picture;
  console::batch::checkPictureOptions(picture, console::render::kDefaultChartSize);
  const std::optional<SpurLevels> levels = checkLevelOptions(options.levels);
  for (console::batch::Field& field : levelFields(options.levels, levels))
    inputs.fields.push_back(std::move(field));
  console::render::PictureLibrary library;
  // The result is dropped: the call is made early so that a failure to get the module shows before
  // any line is computed. The module is requested again when the picture is written.
  if (!picture.image.empty()) console::batch::pictureModule(library);
  console::batch::PictureFile file(picture);
  const State& state = inputs.state;
  // Dereferences levels, so it may be called only when a table was given; each use below sits
  // behind that test.
  const auto levelOf = [&levels](const ChartLine& line) {
    return levels->levelDbc(line.n, line.m);
  };
  LineLevels lineLevels;
  // Without both a table and a threshold, keep stays empty and no line is filtered by level.
  if (levels && options.levels.threshold) {
    lineLevels.keep = [&](const ChartLine& line) {
      return keptByThreshold(levelOf(line), options.levels.threshold);
    };
  }
  if (levels) {
    // A product without a level in the table is still drawn, but in the band for unknown levels.
    // These closures refer to locals of this function and must not outlive it.
    lineLevels.band = [&](const ChartLine& line) {
      const std::optional<double> level = levelOf(line);
      return level ? console::chart_palette::levelBandOf(*level)
                   : console::chart_palette::kUnknownLevelBand;
    };
  }
  // Uses the same state, signs and keep as the drawing below, so a letter in the table names the
  // same line as in the picture.
  const std::vector<ChartedLine> lines = chartedLines(state, inputs.signs, lineLevels.keep);
  // The picture comes before the table, so that one that cannot be written leaves stdout empty.
  if (file.wanted()) {
    // The screen's own drawing of the chart, on a console of its own, gives the display list.
    console::batch::OffscreenConsole screen;
    drawChart(state, screen.console(), inputs.signs, lineLevels);
    console::batch::writePicture(
        file, console::batch::pictureModule(library).chartFile(picture.format, picture.size,
                                                               screen.display().graphics));
  }

  std::vector<std::string> columns = {"label", "n", "m", "x1", "offset1", "x2", "offset2"};
  if (levels) columns.emplace_back("level_dbc");
  std::vector<std::size_t> widths(columns.size(), console::batch::kFloatColumnWidth);
  // Relies on the level column being the last one; widths was sized after that column was added,
  // so both vectors have equal length.
  if (levels) widths.back() = console::batch::kDoubleColumnWidth;
  console::batch::Table table(output, options.mixer.format, "mixchart", "chart", inputs.fields,
                              columns, widths);
  const ChartAxes axes = axesOf(state);
  for (const ChartedLine& charted : lines) {
    const ChartLine& line = charted.line;
    // The segment can be dereferenced unchecked, because the walk visits only lines that have one.
    // Its ends are converted to frequencies through the axes.
    const EdgePoint first = frequencyPoint(line.ends, axes, line.segment->first);
    const EdgePoint second = frequencyPoint(line.ends, axes, line.segment->second);
    std::vector<Cell> cells;
    cells.reserve(columns.size());
    // Labels are not unique on a crowded chart: codes 65 to 255 cover 191 lines, and from the
    // 192nd on each label is "*".
    cells.emplace_back(labelUtf8(charted.labelCode));
    cells.emplace_back(std::int64_t{line.n});
    cells.emplace_back(std::int64_t{line.m});
    for (const float value : {first.x, first.y, second.x, second.y}) cells.emplace_back(value);
    // Added under the same condition as the column, so a row has as many cells as there are
    // columns.
    if (levels) cells.push_back(levelCell(levelOf(line)));
    table.row(cells);
  }

  // Stays an empty array when there is no filter, so the key is present either way.
  JsonValue filters = JsonValue::array();
  if (state.filterCount > 0) filters.push_back(outlineJson(state, state.bandwidth1));
  if (state.filterCount == 2) filters.push_back(outlineJson(state, state.bandwidth2));
  JsonValue scale = JsonValue::object();
  scale["frequency"] = secondaryName(spurCase(mixerOf(state)));
  scale["left"] = state.secondLeft;
  scale["right"] = state.secondRight;
  table.finish({{"filters", filters}, {"secondary_scale", scale}});
}

}  // namespace mixchart
