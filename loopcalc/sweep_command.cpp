/*
 * Checks the options of a sweep, runs it for one of two loop models and writes its rows and
 * margins as a table, with a Bode plot on request. runSweep has checkSweep validate and complete
 * the options, then picks the float or the double path by the model held in the variant. Each path
 * wraps its sweep in two callables, one that passes rows on while the margins are gathered from
 * them and one that reads those margins. writeSweep drives both, so it must let the rows run to
 * their end before it asks for margins.
 */
#include "loopcalc/sweep_command.h"

#include <CLI/CLI.hpp>
#include <cmath>

#include "console/batch/checks.h"
#include "console/batch/number_option.h"
#include "console/batch/picture_drawing.h"
#include "console/model/checked_math.h"
#include "console/model/errors.h"
#include "console/model/shortest.h"
#include "console/render/bode_data.h"
#include "console/render/picture.h"
#include "loopcalc/charge_pump_sweep.h"

namespace loopcalc {
namespace {

using console::shortest;
using console::batch::Cell;
using console::batch::Field;
using console::batch::JsonValue;

// A margin the sweep did not find becomes a default Cell, so its column keeps its place in the
// row.
template <class Real>
Cell optionalCell(const std::optional<Real>& value) {
  if (value) return *value;
  return {};
}

// The order here must be that of kMarginColumns, because marginsJson pairs cells and names by
// index and the margins table prints them under those headings.
template <class Real>
std::vector<Cell> marginCells(const MarginsOf<Real>& m) {
  return {optionalCell(m.crossoverHz),      optionalCell(m.phaseMarginDeg),
          optionalCell(m.phaseCrossoverHz), optionalCell(m.gainMarginDb),
          optionalCell(m.bandwidth3dbHz),   optionalCell(m.peakingDb)};
}

const std::vector<std::string> kMarginColumns{"crossover_hz",       "phase_margin_deg",
                                              "phase_crossover_hz", "gain_margin_db",
                                              "bandwidth_3db_hz",   "peaking_db"};

// The same order as the cells that writeSweep puts in each table row.
const std::vector<std::string> kRowColumns{"freq_hz", "gain_db", "phase_deg", "error_db",
                                           "closed_loop_db"};

template <class Real>
JsonValue marginsJson(const MarginsOf<Real>& m) {
  const std::vector<Cell> cells = marginCells(m);
  JsonValue object = JsonValue::object();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    object[kMarginColumns[i]] = console::batch::cellJson(cells[i]);
  }
  return object;
}

// The closing paragraph of the text form.
template <class Real>
std::string marginsText(const MarginsOf<Real>& m) {
  std::string text;
  // The crossover alone decides the branch, and the phase margin is then dereferenced unchecked,
  // so the two must be set together; the same holds for the phase crossover and the gain margin
  // below.
  if (m.crossoverHz) {
    text += "Gain crossover (0 dB) at " + shortest(*m.crossoverHz) + " Hz: phase margin " +
            shortest(*m.phaseMarginDeg) + " degrees.\n";
  } else {
    text += "The gain does not cross 0 dB within the swept range: no phase margin.\n";
  }
  if (m.phaseCrossoverHz) {
    text += "Phase crossover (-180 degrees) at " + shortest(*m.phaseCrossoverHz) +
            " Hz: gain margin " + shortest(*m.gainMarginDb) + " dB.\n";
  } else {
    text += "The phase does not cross -180 degrees within the swept range: no gain margin.\n";
  }
  if (m.bandwidth3dbHz) {
    text += "Closed-loop 3 dB bandwidth " + shortest(*m.bandwidth3dbHz) + " Hz";
  } else {
    text += "The closed loop does not fall 3 dB within the swept range";
  }
  // Peaking continues whichever bandwidth sentence came before, which is why neither ends in a
  // period; the return adds it.
  if (m.peakingDb) text += "; peaking " + shortest(*m.peakingDb) + " dB";
  return text + ".";
}

// The Bode plot of the rows, titled with the inputs as the command echoes them.
console::render::BodePlot bodePlot(const std::vector<Field>& echo,
                                   const console::render::BodeMargins& margins) {
  std::string inputs;
  for (const auto& [name, value] : echo) {
    inputs += (inputs.empty() ? "" : " ") + name + "=" + console::batch::cellText(value);
  }
  // The rows stay empty here and writeSweep moves them in afterwards.
  return {"loopcalc sweep: G(S)H(S), E/EN and CLR", inputs, {}, margins};
}

// The plot takes floats, so the double margins of a charge-pump loop are narrowed; an absent
// margin stays absent.
template <class Real>
std::optional<float> plotted(const std::optional<Real>& value) {
  if (value) return static_cast<float>(*value);
  return std::nullopt;
}

template <class Real>
console::render::BodeMargins bodeMargins(const MarginsOf<Real>& m) {
  return {plotted(m.crossoverHz), plotted(m.phaseMarginDeg), plotted(m.phaseCrossoverHz),
          plotted(m.gainMarginDb)};
}

// Writes the rows that each(take) produces and the margins that margins() then gives, in the
// chosen form, with the Bode plot when one is asked for. The picture comes before the table, so
// that one that cannot be written leaves stdout empty: the rows are then kept for the table.
template <class SweptRow, class Each, class GetMargins>
void writeSweep(const SweepOptions& options, const std::vector<Field>& echo,
                std::size_t columnWidth, Each each, GetMargins margins,
                console::batch::Output& output) {
  console::render::PictureLibrary library;
  // Called ahead of the sweep, so that a failure here comes before any row is computed.
  if (!options.picture.image.empty()) console::batch::pictureModule(library);
  console::batch::PictureFile picture(options.picture);
  // Filled only when a picture is wanted; otherwise rows go straight to the table and a sweep of
  // millions of rows is not held in memory.
  std::vector<SweptRow> kept;
  if (picture.wanted()) {
    std::vector<console::render::BodeRow> plotted;
    each([&](const SweptRow& row) {
      kept.push_back(row);
      plotted.push_back({static_cast<float>(row.freqHz), static_cast<float>(row.gainDb),
                         static_cast<float>(row.phaseDeg), static_cast<float>(row.errorDb),
                         static_cast<float>(row.closedLoopDb)});
    });
    // margins() is read only after each() has returned, since the margins come from the rows that
    // passed through it.
    console::render::BodePlot plot = bodePlot(echo, bodeMargins(margins()));
    plot.rows = std::move(plotted);
    console::batch::writePicture(picture, console::batch::pictureModule(library).bodeFile(
                                              options.picture.format, options.picture.size, plot));
  }
  // With a picture the sweep has already run, so the kept rows are replayed; running each again
  // would feed the same rows to the margin search twice.
  const auto rows = [&](const auto& take) {
    if (!picture.wanted()) return each(take);
    for (const SweptRow& row : kept) take(row);
  };
  if (options.marginsOnly) {
    // The rows are discarded, but the sweep still has to run for its margins to exist.
    rows([](const SweptRow&) {});
    console::batch::Table table(output, options.format, "loopcalc", "sweep", echo, kMarginColumns,
                                columnWidth);
    table.row(marginCells(margins()));
    table.finish();
  } else {
    console::batch::Table table(output, options.format, "loopcalc", "sweep", echo, kRowColumns,
                                columnWidth);
    rows([&](const SweptRow& row) {
      table.row({row.freqHz, row.gainDb, row.phaseDeg, row.errorDb, row.closedLoopDb});
    });
    // The margins follow the last row, as they are complete only then.
    table.finish({{"margins", marginsJson(margins())}}, marginsText(margins()));
  }
}

void sweepActive(const SweepOptions& options, const Loop& loop, const SweepRange& range,
                 const std::vector<Field>& echo, console::batch::Output& output) {
  MarginSearch search(loop, range);
  const auto each = [&](const auto& take) {
    forEachStep(lastStep(range), [&](float I) {
      // One computed row serves both the margin search and the output, so the margins describe
      // exactly the rows written.
      const Row row = sweepRow(loop, range, console::wide(I));
      search.add(I, row);
      take(row);
    });
  };
  // The row type is named explicitly because no argument lets the compiler deduce it.
  writeSweep<Row>(
      options, echo, console::batch::kFloatColumnWidth, each,
      [&search]() { return search.margins(); }, output);
}

void sweepChargePump(const SweepOptions& options, const ChargePumpParts& parts,
                     const SweepRange& range, const std::vector<Field>& echo,
                     console::batch::Output& output) {
  // This object both produces the rows and holds their margins, so both lambdas must refer to the
  // same one.
  ChargePumpSweep sweep(parts, range.startHz, range.stopHz, range.stepsPerDecade);
  const auto each = [&](const auto& take) { sweep.run(take); };
  writeSweep<PreciseRow>(
      options, echo, console::batch::kDoubleColumnWidth, each,
      [&sweep]() { return sweep.margins(); }, output);
}

}  // namespace

// The options are bound by reference and filled at parsing, so they must outlive it. The limits
// quoted in the help texts are enforced later, by checkSweep.
CLI::App* addSweepCommand(CLI::App& app, SweepOptions& options) {
  using console::batch::addNumber;
  CLI::App* command = app.add_subcommand(
      "sweep", "open-loop gain and phase, error and closed-loop response over a frequency sweep");
  addLoopOptions(*command, options.loop, LoopUse::Sweep);
  addNumber(*command, "--from", options.range.startHz, "start frequency, Hz (> 0)");
  addNumber(*command, "--to", options.range.stopHz, "stop frequency, Hz (>= --from)");
  addNumber(*command, "--per-decade", options.range.stepsPerDecade, "steps per decade (> 0)");
  command->add_flag("--margins", options.marginsOnly,
                    "print the margins alone: crossover_hz,phase_margin_deg,phase_crossover_hz,"
                    "gain_margin_db,bandwidth_3db_hz,peaking_db");
  console::batch::addFormatOption(*command, options.format);
  console::batch::addPictureOptions(*command, options.picture, "the Bode plot",
                                    console::render::kDefaultBodeSize);
  return command;
}

CheckedSweep checkSweep(SweepOptions& options) {
  using console::batch::BadInput;
  using console::batch::requirePositive;
  Checked<LoopModel> loop = checkLoopOptions(options.loop);
  const SweepRange& range = options.range;
  // Checked before the rows are counted, because the count divides by the start frequency and
  // takes a logarithm.
  requirePositive("--from", range.startHz);
  // Equal frequencies pass: the logarithm of 1 is 0, which leaves the single row I = 0.
  if (range.stopHz < range.startHz) {
    throw BadInput{"--to: " + shortest(range.stopHz) + " is below --from " +
                   shortest(range.startHz)};
  }
  requirePositive("--per-decade", range.stepsPerDecade);
  // The rows as the sweep counts them; a last step the float counter cannot reach is too many.
  double rows = 0;
  if (std::holds_alternative<Loop>(loop.value)) {
    try {
      // Rows run from I = 0 to the whole part of the last step, hence the 1. From 10 to 1000 Hz at
      // 10 steps per decade, lastStep gives about 20.00002, so there are 21 rows.
      rows = std::floor(console::wide(lastStep(range))) + 1;
    } catch (const console::FatalError&) {
      // Infinity exceeds kMostRows, so the failure is reported as the BadInput below instead of a
      // FatalError.
      rows = HUGE_VAL;
    }
  } else {
    rows = static_cast<double>(chargePumpRows(range.startHz, range.stopHz, range.stepsPerDecade));
  }
  if (rows > static_cast<double>(kMostRows)) {
    throw BadInput{"--per-decade: the sweep would have more than " + std::to_string(kMostRows) +
                   " rows"};
  }
  std::vector<Field> echo = std::move(loop.echo);
  // The range follows the loop's inputs, and the table and the plot's title both show this order.
  echo.insert(
      echo.end(),
      {{"from", range.startHz}, {"to", range.stopHz}, {"per_decade", range.stepsPerDecade}});
  console::batch::checkPictureOptions(options.picture, console::render::kDefaultBodeSize);
  return {std::move(loop.value), range, std::move(echo)};
}

void runSweep(SweepOptions options, console::batch::Output& output) {
  // Must come first, as it also completes the picture options in this function's own copy, which
  // writeSweep then reads.
  const CheckedSweep checked = checkSweep(options);
  if (const Loop* loop = std::get_if<Loop>(&checked.loop)) {
    sweepActive(options, *loop, checked.range, checked.echo, output);
  } else {
    sweepChargePump(options, std::get<ChargePumpParts>(checked.loop), checked.range, checked.echo,
                    output);
  }
}

}  // namespace loopcalc
