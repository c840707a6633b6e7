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

namespace loopcalc {
namespace {

using console::shortest;
using console::batch::Cell;
using console::batch::Field;
using console::batch::JsonValue;

// A list option of count numbers separated by commas.
CLI::Option* addNumbers(CLI::App& command, const std::string& name,
                        std::optional<std::vector<float>>& target, std::size_t count,
                        const std::string& description) {
  return command
      .add_option_function<std::string>(
          name,
          [&target, name, count](const std::string& text) {
            target = console::batch::readNumbers(name, text, count);
          },
          description)
      ->type_name("LIST")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

Cell optionalCell(const std::optional<float>& value) {
  if (value) return *value;
  return {};
}

std::vector<Cell> marginCells(const Margins& m) {
  return {optionalCell(m.crossoverHz), optionalCell(m.phaseMarginDeg),
          optionalCell(m.phaseCrossoverHz), optionalCell(m.gainMarginDb)};
}

const std::vector<std::string> kMarginColumns{"crossover_hz", "phase_margin_deg",
                                              "phase_crossover_hz", "gain_margin_db"};

JsonValue marginsJson(const Margins& m) {
  const std::vector<Cell> cells = marginCells(m);
  JsonValue object = JsonValue::object();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    object[kMarginColumns[i]] = console::batch::cellJson(cells[i]);
  }
  return object;
}

// The closing paragraph of the text form.
std::string marginsText(const Margins& m) {
  std::string text;
  if (m.crossoverHz) {
    text += "Gain crossover (0 dB) at " + shortest(*m.crossoverHz) + " Hz: phase margin " +
            shortest(*m.phaseMarginDeg) + " degrees.\n";
  } else {
    text += "The gain does not cross 0 dB within the swept range: no phase margin.\n";
  }
  if (m.phaseCrossoverHz) {
    text += "Phase crossover (-180 degrees) at " + shortest(*m.phaseCrossoverHz) +
            " Hz: gain margin " + shortest(*m.gainMarginDb) + " dB.";
  } else {
    text += "The phase does not cross -180 degrees within the swept range: no gain margin.";
  }
  return text;
}

// The Bode plot of the rows, titled with the inputs as the command echoes them.
console::render::BodePlot bodePlot(const std::vector<Field>& echo, const Margins& m) {
  std::string inputs;
  for (const auto& [name, value] : echo) {
    inputs += (inputs.empty() ? "" : " ") + name + "=" + console::batch::cellText(value);
  }
  return {"loopcalc sweep: G(S)H(S), E/EN and CLR",
          inputs,
          {},
          {m.crossoverHz, m.phaseMarginDeg, m.phaseCrossoverHz, m.gainMarginDb}};
}

}  // namespace

CLI::App* addSweepCommand(CLI::App& app, SweepOptions& options) {
  using console::batch::addNumber;
  CLI::App* command = app.add_subcommand(
      "sweep", "open-loop gain and phase, error and closed-loop response over a frequency sweep");
  CLI::Option* t = addNumbers(*command, "--t", options.t, 3, "filter time constants T1,T2,T3, s");
  addNumbers(*command, "--r", options.r, 4, "filter components R1,R2,C1,C2 instead of --t")
      ->excludes(t);
  Loop& loop = options.loop;
  addNumber(*command, "--k1", loop.K1, "VCO sensitivity, rad/V-s (> 0)");
  addNumber(*command, "--k2", loop.K2, "phase detector gain, V/rad (> 0)");
  addNumber(*command, "--n", loop.N, "divide ratio (> 0)");
  addNumber(*command, "--t0", loop.T0, "op amp response time constant, s");
  addNumber(*command, "--t4", loop.T4, "VCO response time constant, s");
  addNumber(*command, "--a0", loop.A0, "op amp gain");
  addNumber(*command, "--from", options.range.B1, "start frequency, Hz (> 0)");
  addNumber(*command, "--to", options.range.B2, "stop frequency, Hz (>= --from)");
  addNumber(*command, "--per-decade", options.range.S1, "steps per decade (> 0)");
  command->add_flag("--margins", options.marginsOnly,
                    "print the margins alone: crossover_hz,phase_margin_deg,"
                    "phase_crossover_hz,gain_margin_db");
  console::batch::addFormatOption(*command, options.format);
  console::batch::addPictureOptions(*command, options.picture, "the Bode plot",
                                    console::render::kDefaultBodeSize);
  return command;
}

std::vector<Field> checkSweep(SweepOptions& options) {
  using console::batch::BadInput;
  using console::batch::requirePositive;
  std::vector<Field> echo;
  Loop& loop = options.loop;
  if (options.t) {
    const std::vector<float>& t = *options.t;
    loop.filter = {t[0], t[1], t[2]};
    echo = {{"t1", t[0]}, {"t2", t[1]}, {"t3", t[2]}};
  } else if (options.r) {
    const std::vector<float>& r = *options.r;
    loop.filter = convertComponents(r[0], r[1], r[2], r[3]);
    echo = {{"r1", r[0]}, {"r2", r[1]}, {"c1", r[2]}, {"c2", r[3]}};
  } else {
    throw BadInput{"--t or --r is required"};
  }
  requirePositive("--k1", loop.K1);
  requirePositive("--k2", loop.K2);
  requirePositive("--n", loop.N);
  const SweepRange& range = options.range;
  requirePositive("--from", range.B1);
  if (range.B2 < range.B1) {
    throw BadInput{"--to: " + shortest(range.B2) + " is below --from " + shortest(range.B1)};
  }
  requirePositive("--per-decade", range.S1);
  // The last step as the sweep counts it; one the float counter cannot reach is too many rows.
  double rows = 0;
  try {
    rows = std::floor(console::wide(lastStep(range))) + 1;
  } catch (const console::FatalError&) {
    rows = HUGE_VAL;
  }
  if (rows > static_cast<double>(kMostRows)) {
    throw BadInput{"--per-decade: the sweep would have more than " + std::to_string(kMostRows) +
                   " rows"};
  }
  echo.insert(echo.end(), {{"k1", loop.K1},
                           {"k2", loop.K2},
                           {"n", loop.N},
                           {"t0", loop.T0},
                           {"t4", loop.T4},
                           {"a0", loop.A0},
                           {"from", range.B1},
                           {"to", range.B2},
                           {"per_decade", range.S1}});
  console::batch::checkPictureOptions(options.picture, console::render::kDefaultBodeSize);
  return echo;
}

void runSweep(SweepOptions options, console::batch::Output& output) {
  const std::vector<Field> echo = checkSweep(options);
  const Loop& loop = options.loop;
  const SweepRange& range = options.range;
  console::render::PictureLibrary library;
  if (!options.picture.image.empty()) console::batch::pictureModule(library);
  console::batch::PictureFile picture(options.picture);
  std::vector<console::render::BodeRow> plotted;
  MarginSearch search(loop, range);
  const auto sweep = [&](const auto& take) {
    forEachStep(lastStep(range), [&](float I) {
      const Row row = sweepRow(loop, range, console::wide(I));
      search.add(I, row);
      take(row);
    });
  };
  // The picture comes before the table, so that one that cannot be written leaves stdout empty:
  // the rows it plots are then the table's rows.
  console::render::BodePlot plot;
  if (picture.wanted()) {
    sweep([&plotted](const Row& row) {
      plotted.push_back({row.F, row.GDB, row.PH, row.EDB, row.CLDB});
    });
    plot = bodePlot(echo, search.margins());
    plot.rows = std::move(plotted);
    console::batch::writePicture(picture, console::batch::pictureModule(library).bodeFile(
                                              options.picture.format, options.picture.size, plot));
  }
  const auto each = [&](const auto& take) {
    if (!picture.wanted()) return sweep(take);
    for (const console::render::BodeRow& row : plot.rows) take(row);
  };
  if (options.marginsOnly) {
    each([](const auto&) {});
    console::batch::Table table(output, options.format, "loopcalc", "sweep", echo, kMarginColumns);
    table.row(marginCells(search.margins()));
    table.finish();
  } else {
    console::batch::Table table(output, options.format, "loopcalc", "sweep", echo,
                                {"freq_hz", "gain_db", "phase_deg", "error_db", "closed_loop_db"});
    each([&table](const auto& row) { table.row({row.F, row.GDB, row.PH, row.EDB, row.CLDB}); });
    table.finish({{"margins", marginsJson(search.margins())}}, marginsText(search.margins()));
  }
}

}  // namespace loopcalc
