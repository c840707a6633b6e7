/*
 * Runs the design command from checked options to a written table. runDesign checks the loop's
 * targets first, then the parts options, which append their fields to the same echo list. One of
 * two builders, active or charge-pump, fills a PartsTable with finished rows, the part values to
 * draw around and a function that finds the crossover for drawn values. writeTable then prints the
 * rows, the spread or both, without knowing which loop it has. This works only while a builder
 * lists its parts in the order in which its loopOf reads them.
 */
#include "loopcalc/design_command.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>

#include "console/model/printable_argument.h"
#include "console/model/shortest.h"
#include "loopcalc/charge_pump_design.h"
#include "loopcalc/constants.h"
#include "loopcalc/e_series.h"
#include "loopcalc/loop_response.h"
#include "loopcalc/part_spread.h"

namespace loopcalc {
namespace {

using console::batch::BadInput;
using console::batch::Cell;
using console::batch::Field;
using console::batch::JsonValue;

Cell optionalCell(const std::optional<double>& value) {
  if (value) return *value;
  return {};
}

// The crossover_hz and phase_margin_deg cells of a loop, empty when it has no crossover.
std::vector<Cell> crossoverCells(const std::optional<Crossover>& at) {
  // Two empty cells, not none, keep the row as long as its column list.
  if (!at) return {Cell{}, Cell{}};
  return {at->hz, at->phaseMarginDeg};
}

// The parts options, checked.
struct PartsChoice {
  // Empty means that the parts stay as designed, with no rounded row.
  std::optional<ESeries> series;
  // Empty means no spread; trials and seed then go unused.
  std::optional<PartTolerance> tolerance;
  int trials = 1000;
  std::uint64_t seed = 1;
};

template <class Whole>
Whole readWhole(const char* option, const std::string& text, Whole low, Whole high) {
  // from_chars takes no leading space or plus sign and stops at the first character that is no
  // digit, so the end must be tested too: "1e3" reads as 1 with "e3" left over, and is refused.
  // Empty text and a number too large for Whole come back as errors, as does "-1" for an unsigned
  // Whole.
  Whole value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
    throw BadInput{std::string(option) + ": '" + console::printableArgument(text) +
                   "' is not a whole number from " + std::to_string(low) + " to " +
                   std::to_string(high)};
  }
  return value;
}

PartsChoice checkParts(const DesignOptions& o, std::vector<Field>& echo) {
  PartsChoice choice;
  if (o.series) {
    choice.series = seriesNamed(*o.series);
    if (!choice.series) {
      throw BadInput{"--series: '" + console::printableArgument(*o.series) +
                     "' is not E6, E12, E24, E48 or E96"};
    }
    echo.emplace_back("series", *o.series);
  }
  if (o.partTolerance) {
    choice.tolerance = readPartTolerance(*o.partTolerance);
    if (!choice.tolerance) {
      throw BadInput{"--part-tolerance: '" + console::printableArgument(*o.partTolerance) +
                     "' is not R=x%, C=x% or both, with 0 <= x < 100"};
    }
    // Trials and seed are read only under a tolerance; without one the defaults stay and neither
    // is echoed.
    if (o.trials) choice.trials = readWhole<int>("--trials", *o.trials, 1, kMostTrials);
    if (o.seed) {
      choice.seed = readWhole<std::uint64_t>("--seed", *o.seed, 0, UINT64_MAX);
    }
    // The trials and seed in force are echoed even when they are defaults, so the output names the
    // draws it came from. A Cell holds a signed 64-bit integer, so a seed above that range, such
    // as 9223372036854775808, is echoed as text instead of turning negative.
    echo.insert(echo.end(),
                {{"part_tolerance", *o.partTolerance},
                 {"trials", std::int64_t{choice.trials}},
                 {"seed", choice.seed <= INT64_MAX ? Cell{static_cast<std::int64_t>(choice.seed)}
                                                   : Cell{std::to_string(choice.seed)}}});
  }
  return choice;
}

// The rows of a design's parts, and how to find the crossover of the loop that drawn parts make.
struct PartsTable {
  std::vector<std::string> columns;
  std::vector<std::vector<Cell>> rows;
  std::size_t columnWidth = console::batch::kDoubleColumnWidth;
  std::vector<DrawnPart> parts;  // the values the spread draws around, in the order drawn
  // Takes one value for each entry of parts, in the same order; empty when the drawn loop has no
  // crossover.
  std::function<std::optional<Crossover>(const std::vector<double>&)> loopOf;
};

// The order must match spreadCells, since the JSON and text forms pair headings with cells by
// index.
const std::vector<std::string> kSpreadColumns{"quantity", "min", "p05", "median", "p95", "max"};

std::vector<Cell> spreadCells(const std::string& name, const Spread& s) {
  return {name, s.min, s.p05, s.median, s.p95, s.max};
}

JsonValue spreadJson(const LoopSpread& spread) {
  JsonValue object = JsonValue::object();
  for (const auto& [name, s] : {std::pair{"crossover_hz", spread.crossoverHz},
                                std::pair{"phase_margin_deg", spread.phaseMarginDeg}}) {
    const std::vector<Cell> cells = spreadCells(name, s);
    JsonValue member = JsonValue::object();
    // Starts at 1 because cell 0 holds the quantity's name, which becomes the key of the member
    // instead.
    for (std::size_t i = 1; i < cells.size(); ++i) {
      member[kSpreadColumns[i]] = console::batch::cellJson(cells[i]);
    }
    object[name] = member;
  }
  return object;
}

// The spread as the text form's closing table.
std::string spreadText(const LoopSpread& spread, int trials) {
  // Right-aligns; text wider than the column is kept whole, as the test stops the unsigned
  // subtraction from wrapping.
  const auto pad = [](const std::string& text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
  };
  std::string text = "Spread over " + std::to_string(trials) + " trials:\n";
  std::string line;
  for (std::size_t i = 0; i < kSpreadColumns.size(); ++i) {
    // The first column is 16 wide, the length of "phase_margin_deg"; "crossover_hz" gets 4 spaces
    // before it.
    line += (i ? "  " : "") + pad(kSpreadColumns[i], i ? console::batch::kDoubleColumnWidth : 16);
  }
  text += line + "\n";
  for (const auto& [name, s] : {std::pair{"crossover_hz", spread.crossoverHz},
                                std::pair{"phase_margin_deg", spread.phaseMarginDeg}}) {
    const std::vector<Cell> cells = spreadCells(name, s);
    line.clear();
    for (std::size_t i = 0; i < cells.size(); ++i) {
      line += (i ? "  " : "") +
              pad(console::batch::cellText(cells[i]), i ? console::batch::kDoubleColumnWidth : 16);
    }
    text += line + "\n";
  }
  text.pop_back();
  return text;
}

void writeTable(const DesignOptions& options, const PartsChoice& choice, const PartsTable& parts,
                const std::vector<Field>& echo, console::batch::Output& output) {
  std::optional<LoopSpread> spread;
  if (choice.tolerance) spread = spreadOf(parts.parts, choice.trials, choice.seed, parts.loopOf);
  // In CSV the spread takes the place of the parts rows, because its columns differ from theirs.
  // The other formats print the parts rows and hand the spread to finish, as JSON and as text.
  if (spread && options.format == console::batch::Format::Csv) {
    console::batch::Table table(output, options.format, "loopcalc", "design", echo, kSpreadColumns,
                                console::batch::kDoubleColumnWidth);
    table.row(spreadCells("crossover_hz", spread->crossoverHz));
    table.row(spreadCells("phase_margin_deg", spread->phaseMarginDeg));
    table.finish();
    return;
  }
  console::batch::Table table(output, options.format, "loopcalc", "design", echo, parts.columns,
                              parts.columnWidth);
  for (const std::vector<Cell>& row : parts.rows) table.row(row);
  if (spread) {
    table.finish({{"spread", spreadJson(*spread)}}, spreadText(*spread, choice.trials));
  } else {
    table.finish();
  }
}

// R and C values of a tolerance kind.
double resistors(const PartsChoice& c) {
  // With no tolerance the parts list is still filled, with 0 here, but writeTable then draws
  // nothing from it.
  return c.tolerance ? c.tolerance->resistor : 0;
}
double capacitors(const PartsChoice& c) {
  return c.tolerance ? c.tolerance->capacitor : 0;
}

// The active design's parts: R1, R2 and C2 as the design stores them (or rounded), and C1 as
// typed. The crossover and phase margin of each row are those of its parts' ideal loop, as the
// spread computes them, so that a spread with no tolerance is its row's loop.
PartsTable activeParts(const LoopInputs& in, double typedC1, const PartsChoice& choice) {
  using console::wide;
  const Design d = designLoop(in);
  const double K1 = wide(in.vcoGain), K2 = wide(in.detectorGain), N = wide(in.divideRatio);
  const double C1 = typedC1;
  // Uses the exact 2π, so it differs slightly from a bandwidth by 6.2832: W0 = 62832 gives about
  // 10000.023 here, not 10000.
  const double nearHz = wide(in.w0) / kTwoPi;
  // Captures by copy, since loopOf keeps this function after activeParts has returned.
  const auto crossover = [=](double T1, double T2, double T3) {
    return exactCrossover(idealActiveOpenLoop(T1, T2, T3, K1, K2, N), nearHz);
  };
  PartsTable table;
  const std::vector<Cell> designRow{d.filter.T1, d.filter.T2, d.filter.T3,  d.r1,
                                    d.r2,        d.c2,        d.bandwidthHz};
  // These start as the design's values and are overwritten when a series is given, so the spread
  // below draws around the rounded parts in that case.
  double R1 = wide(d.r1), R2 = wide(d.r2), C2 = wide(d.c2);
  if (!choice.series) {
    table.columns = {"t1", "t2", "t3", "r1", "r2", "c2", "bandwidth_hz"};
    table.columnWidth = console::batch::kFloatColumnWidth;
    table.rows = {designRow};
  } else {
    table.columns = {"parts", "t1", "t2",           "t3",           "r1",
                     "r2",    "c2", "bandwidth_hz", "crossover_hz", "phase_margin_deg"};
    // The times are multiplied out from the parts here, not taken from d.filter, whose values fill
    // the row's time cells.
    const std::optional<Crossover> exact = crossover(R1 * C1, R2 * C1, R2 * C2);
    std::vector<Cell> row{std::string("exact")};
    row.insert(row.end(), designRow.begin(), designRow.end());
    const std::vector<Cell> exactCells = crossoverCells(exact);
    row.insert(row.end(), exactCells.begin(), exactCells.end());
    table.rows.push_back(row);
    R1 = roundToSeries(R1, *choice.series);
    R2 = roundToSeries(R2, *choice.series);
    C2 = roundToSeries(C2, *choice.series);
    // The times follow from the rounded parts, with C1 left as typed. In E24, R1 = 15915 becomes
    // 16000, so with C1 = 1e-8 T1 moves from 1.5915e-4 to 1.6e-4. The bandwidth cell still shows
    // the design's figure, and the crossover cell what the rounded parts give.
    const double T1 = R1 * C1, T2 = R2 * C1, T3 = R2 * C2;
    std::vector<Cell> rounded{
        std::string(seriesName(*choice.series)), T1, T2, T3, R1, R2, C2, d.bandwidthHz};
    const std::vector<Cell> roundedCells = crossoverCells(crossover(T1, T2, T3));
    rounded.insert(rounded.end(), roundedCells.begin(), roundedCells.end());
    table.rows.push_back(rounded);
  }
  table.parts = {{R1, resistors(choice)},
                 {R2, resistors(choice)},
                 {C2, capacitors(choice)},
                 {C1, capacitors(choice)}};
  // Reads the values in the order of table.parts: R1, R2, C2, C1. Drawing parts and not times
  // keeps the times tied together: one drawn C1 enters both T1 and T2, and one drawn R2 both T2
  // and T3.
  table.loopOf = [crossover](const std::vector<double>& p) {
    const double r1 = p[0], r2 = p[1], c2 = p[2], c1 = p[3];
    return crossover(r1 * c1, r2 * c1, r2 * c2);
  };
  return table;
}

PartsTable chargePumpParts(const ChargePumpTargets& in, const PartsChoice& choice) {
  const ChargePumpDesign d = designChargePump(in);
  const bool third = d.parts.order == 3;
  const double nearHz = in.bandwidthHz;
  // Cells that do not apply stay empty but keep their place: c3, r3 and t3 outside third order,
  // and the times when withTimes is false.
  const auto row = [&](const ChargePumpParts& p, bool withTimes) {
    const std::optional<Crossover> at = exactCrossover(chargePumpOpenLoop(p), nearHz);
    const auto when = [](bool given, double value) {
      return given ? std::optional<double>(value) : std::nullopt;
    };
    std::vector<Cell> cells;
    for (const std::optional<double>& value :
         {when(true, p.c1), when(true, p.c2), when(third, p.c3), when(true, p.r2),
          when(third, p.r3), when(withTimes, d.t1), when(withTimes, d.t2),
          when(withTimes && third, d.t3)}) {
      cells.push_back(optionalCell(value));
    }
    const std::vector<Cell> atCells = crossoverCells(at);
    cells.insert(cells.end(), atCells.begin(), atCells.end());
    return cells;
  };
  PartsTable table;
  table.columns = {"c1", "c2", "c3", "r2",           "r3",
                   "t1", "t2", "t3", "crossover_hz", "phase_margin_deg"};
  ChargePumpParts parts = d.parts;
  if (!choice.series) {
    table.rows = {row(parts, true)};
  } else {
    table.columns.insert(table.columns.begin(), "parts");
    // Must be built before the loop below, which rounds parts in place.
    std::vector<Cell> exact = row(parts, true);
    exact.insert(exact.begin(), std::string("exact"));
    // A part at 0 is skipped, because roundToSeries takes the logarithm of its value and 0 has no
    // decade.
    for (double* value : {&parts.c1, &parts.c2, &parts.c3, &parts.r2, &parts.r3}) {
      if (*value > 0) *value = roundToSeries(*value, *choice.series);
    }
    // The times in d belong to the exact parts, so the rounded row leaves them empty.
    std::vector<Cell> rounded = row(parts, false);
    rounded.insert(rounded.begin(), std::string(seriesName(*choice.series)));
    table.rows = {exact, rounded};
  }
  table.parts = {{parts.c1, capacitors(choice)}, {parts.c2, capacitors(choice)}};
  if (third) table.parts.push_back({parts.c3, capacitors(choice)});
  table.parts.push_back({parts.r2, resistors(choice)});
  if (third) table.parts.push_back({parts.r3, resistors(choice)});
  // Starts from a copy of parts, which carries the order and any part not drawn. The index of r2
  // depends on the order: 3 after c1, c2 and c3, but 2 when c3 is not in the list.
  table.loopOf = [parts, third, nearHz](const std::vector<double>& p) {
    ChargePumpParts drawn = parts;
    drawn.c1 = p[0];
    drawn.c2 = p[1];
    if (third) {
      drawn.c3 = p[2];
      drawn.r2 = p[3];
      drawn.r3 = p[4];
    } else {
      drawn.r2 = p[2];
    }
    return exactCrossover(chargePumpOpenLoop(drawn), nearHz);
  };
  return table;
}

}  // namespace

// The parser writes into options by reference, so it must outlive the parsing. Trials and seed are
// kept as text and their ranges checked later by checkParts; giving either without a tolerance
// already fails in the parser.
CLI::App* addDesignCommand(CLI::App& app, DesignOptions& options) {
  CLI::App* command = app.add_subcommand(
      "design", "loop filter time constants, components and bandwidth of a loop design");
  addLoopOptions(*command, options.loop, LoopUse::Design);
  command->add_option("--series", options.series,
                      "round the parts to the nearest preferred value: E6, E12, E24, E48 or E96");
  CLI::Option* tolerance =
      command->add_option("--part-tolerance", options.partTolerance,
                          "draw the parts within R=x%,C=x% and give the spread of the crossover "
                          "and phase margin");
  command->add_option("--trials", options.trials, "trials of the spread, 1 to 1000000 (1000)")
      ->needs(tolerance);
  command->add_option("--seed", options.seed, "seed of the spread's draws (1)")->needs(tolerance);
  console::batch::addFormatOption(*command, options.format);
  return command;
}

// The targets come first because checkParts appends to their echo. C1 is passed apart from the
// LoopInputs, in its precise form, and only for the active loop.
void runDesign(DesignOptions options, console::batch::Output& output) {
  Checked<DesignTargets> targets = checkDesignTargets(options.loop);
  const PartsChoice choice = checkParts(options, targets.echo);
  const PartsTable table =
      std::holds_alternative<LoopInputs>(targets.value)
          ? activeParts(std::get<LoopInputs>(targets.value), options.loop.c1->precise, choice)
          : chargePumpParts(std::get<ChargePumpTargets>(targets.value), choice);
  writeTable(options, choice, table, targets.echo, output);
}

}  // namespace loopcalc
