/*
 * Registers the noise subcommand and carries it out. The options are checked into one NoiseRun,
 * and the later steps take their inputs from it. Rows are computed in order of frequency, and each
 * finite total goes into a running power integral before the row is handed on, so the jitter can
 * be read only after the whole sweep has passed. Rows go straight to the table or, when a picture
 * is wanted, are kept, drawn and then written.
 */
#include "loopcalc/noise_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "console/batch/checks.h"
#include "console/batch/number_option.h"
#include "console/batch/picture_drawing.h"
#include "console/batch/run_command.h"
#include "console/model/errors.h"
#include "console/model/shortest.h"
#include "console/render/curve_data.h"
#include "loopcalc/charge_pump_sweep.h"
#include "loopcalc/noise_integral.h"
#include "loopcalc/phase_noise.h"
#include "loopcalc/sweep_command.h"

namespace loopcalc {
namespace {

using console::shortest;
using console::batch::BadInput;
using console::batch::Cell;
using console::batch::Field;
using console::batch::JsonValue;
using console::batch::requirePositiveDouble;

// The outcome for one integration range: its bounds in Hz, the phase error in degrees, and the
// same error as seconds at outputHz.
struct Jitter {
  double from = 0;
  double to = 0;
  double phaseDeg = 0;
  double jitterS = 0;
  double outputHz = 0;
};

// The order must stay that of jitterCells, because names and cells are passed on as two separate
// lists.
const std::vector<std::string> kJitterColumns{"from_hz", "to_hz", "rms_phase_deg", "rms_jitter_s",
                                              "output_hz"};

std::vector<Cell> jitterCells(const Jitter& j) {
  return {j.from, j.to, j.phaseDeg, j.jitterS, j.outputHz};
}

JsonValue jitterJson(const Jitter& j) {
  return console::batch::rowJson(kJitterColumns, jitterCells(j));
}

std::string jitterText(const Jitter& j) {
  return "RMS phase error from " + shortest(j.from) + " to " + shortest(j.to) +
         " Hz: " + shortest(j.phaseDeg) + " degrees; RMS jitter " + shortest(j.jitterS) +
         " s at the output frequency " + shortest(j.outputHz) + " Hz.";
}

// A number that may be left out: an empty cell then.
Cell levelCell(const std::optional<double>& level) {
  if (level) return *level;
  return {};
}

// The checked inputs: the loop, the sources, the rows' frequencies and the integration range.
struct NoiseRun {
  AnalysedLoop loop;
  NoiseSources sources;
  std::int64_t rows = 0;
  double firstHz = 0;
  double perDecade = 0;
  // Row i lies i/perDecade decades above the first. Working from the index keeps rounding from
  // building up along the sweep: with firstHz 1000 and perDecade 10, row 10 is 1000·10^(10/10) =
  // 10000 Hz.
  double hzAt(std::int64_t i) const {
    return firstHz * std::pow(10.0, static_cast<double>(i) / perDecade);
  }
  // The frequency of the last row really computed. This, not --to, limits the integration; it
  // needs rows to be at least 1.
  double lastHz() const { return hzAt(rows - 1); }
  // Bounds of the integration in Hz, not of the sweep: the whole sweep unless --integrate narrows
  // them.
  double from = 0;
  double to = 0;
  // Input names and values, the loop's own first; the tables and the plot's caption are both fed
  // from it.
  std::vector<Field> echo;
};

// Takes the options by mutable reference, so runNoise hands it a copy. The order matters: --from
// and --per-decade must be known positive before the rows are counted, and the swept range must be
// known before --integrate is held against it.
NoiseRun checkNoise(NoiseOptions& o) {
  NoiseRun run;
  run.loop = checkAnalysedLoop(o.loop);
  requirePositiveDouble("--fpd", o.fpd);
  requirePositiveDouble("--from", o.from);
  if (o.to < o.from) {
    throw BadInput{"--to: " + shortest(o.to) + " is below --from " + shortest(o.from)};
  }
  requirePositiveDouble("--per-decade", o.perDecade);
  run.rows = chargePumpRows(o.from, o.to, o.perDecade);
  // The limit is applied before a row is computed, which also bounds the memory used when the rows
  // are kept for a picture.
  if (run.rows > kMostRows) {
    throw BadInput{"--per-decade: the sweep would have more than " + std::to_string(kMostRows) +
                   " rows"};
  }
  run.firstHz = o.from;
  run.perDecade = o.perDecade;
  NoiseSources& s = run.sources;
  s.fpd = o.fpd;
  // Without --fref the reference noise counts as given at the phase detector frequency itself. A
  // given value is checked just below, before anything uses it.
  s.fref = o.fref.value_or(o.fpd);
  if (o.fref) requirePositiveDouble("--fref", *o.fref);
  if (!o.refNoise.empty()) s.ref = readNoiseProfile("--ref-noise", o.refNoise);
  if (!o.vcoNoise.empty()) s.vco = readNoiseProfile("--vco-noise", o.vcoNoise);
  s.pdFom = o.pdFom;
  s.pdFlicker = o.pdFlicker;
  // This comes after both profiles are read, so a malformed profile is reported as such and not as
  // a missing source.
  if (!s.any()) {
    throw BadInput{
        "no noise source: give --ref-noise, --vco-noise, --pd-fom "
        "or --pd-flicker"};
  }
  run.from = run.firstHz;
  run.to = run.lastHz();
  if (!o.integrate.empty()) {
    // Splits at the first colon; a further one stays in the text of F2 and is left to the number
    // reader.
    const std::size_t colon = o.integrate.find(':');
    if (colon == std::string::npos) {
      console::batch::refuseValue("--integrate", o.integrate, "is not F1:F2");
    }
    const double f1 =
        console::batch::readPreciseNumber("--integrate", o.integrate.substr(0, colon));
    const double f2 =
        console::batch::readPreciseNumber("--integrate", o.integrate.substr(colon + 1));
    // Equal bounds are refused, and the negated form refuses a NaN as well.
    if (!(f1 < f2)) {
      throw BadInput{"--integrate: " + shortest(f1) + " is not below " + shortest(f2)};
    }
    // The last row may lie a rounding below a stop frequency it stands for.
    if (f1 < run.firstHz || f2 > run.lastHz() * (1 + 1e-12)) {
      throw BadInput{"--integrate: " + shortest(f1) + ":" + shortest(f2) +
                     " is outside the swept range " + shortest(run.firstHz) + " to " +
                     shortest(run.lastHz()) + " Hz"};
    }
    run.from = f1;
    // The check above lets F2 exceed the last row by a relative 1e-12; taking the smaller value
    // keeps the integration within the rows.
    run.to = std::min(f2, run.lastHz());
  }
  run.echo = run.loop.echo;
  // An option left out becomes an empty cell, which noisePlot then drops from the caption.
  const auto text = [](const std::string& v) -> Cell {
    if (v.empty()) return {};
    return v;
  };
  // The values echoed for fref and the integration range are the ones in effect, so defaults show
  // up too.
  run.echo.insert(run.echo.end(), {{"fpd", o.fpd},
                                   {"from", o.from},
                                   {"to", o.to},
                                   {"per_decade", o.perDecade},
                                   {"ref_noise", text(o.refNoise)},
                                   {"fref", s.fref},
                                   {"vco_noise", text(o.vcoNoise)},
                                   {"pd_fom", levelCell(o.pdFom)},
                                   {"pd_flicker", levelCell(o.pdFlicker)},
                                   {"integrate_from", run.from},
                                   {"integrate_to", run.to}});
  console::batch::checkPictureOptions(o.picture, console::render::kDefaultCurvePlotSize);
  return run;
}

// Needs at least one row, since the first decides which sources get a curve. The total is drawn in
// any case.
console::render::CurvePlot noisePlot(const NoiseRun& run, const std::vector<NoiseRow>& rows,
                                     const Jitter& jitter) {
  using console::render::Curve;
  console::render::CurvePlot plot;
  plot.title = "loopcalc noise: phase noise at the output";
  for (const auto& [name, value] : run.echo) {
    // The range is left out of the inputs because the result line below states it.
    if (std::holds_alternative<std::monostate>(value) || name.starts_with("integrate")) continue;
    plot.inputs += (plot.inputs.empty() ? "" : " ") + name + "=" + console::batch::cellText(value);
  }
  plot.result = "RMS jitter " + shortest(jitter.jitterS) + " s, " + shortest(jitter.phaseDeg) +
                " degrees, from " + shortest(jitter.from) + " to " + shortest(jitter.to) + " Hz";
  plot.x = {"offset frequency (Hz)", true};
  plot.y = {"phase noise (dBc/Hz)", false};
  const struct {
    const char* name;
    std::optional<double> NoiseRow::*level;
  } sources[] = {
      {"reference", &NoiseRow::ref}, {"phase detector", &NoiseRow::pd}, {"VCO", &NoiseRow::vco}};
  for (const auto& source : sources) {
    // The first row speaks for the whole sweep: the dereference below relies on a source present
    // there being present in the other rows.
    if (!(rows.front().*source.level)) continue;
    Curve curve{source.name, {}, {}};
    for (const NoiseRow& row : rows) {
      curve.x.push_back(row.hz);
      curve.y.push_back(*(row.*source.level));
    }
    plot.curves.push_back(std::move(curve));
  }
  Curve total{"total", {}, {}};
  for (const NoiseRow& row : rows) {
    total.x.push_back(row.hz);
    total.y.push_back(row.total);
  }
  plot.curves.push_back(std::move(total));
  plot.mark = console::render::XMark{jitter.from, jitter.to, "integrated"};
  // Sources far below the total say nothing of it: the axis ends 60 dB below the lowest total.
  double lowest = HUGE_VAL, lowestTotal = HUGE_VAL;
  for (const console::render::Curve& curve : plot.curves) {
    for (const double level : curve.y) lowest = std::min(lowest, level);
  }
  for (const NoiseRow& row : rows) lowestTotal = std::min(lowestTotal, row.total);
  // With a lowest total of -150 and a VCO curve falling to -230, the axis starts at -210. If no
  // curve goes that deep, yLow is left as it was.
  if (lowest < lowestTotal - 60) plot.yLow = lowestTotal - 60;
  return plot;
}

}  // namespace

// The options are bound by reference and filled in when CLI11 parses, so the struct must outlive
// the parse.
CLI::App* addNoiseCommand(CLI::App& app, NoiseOptions& options) {
  using console::batch::addDouble;
  using console::batch::addOptionalDouble;
  CLI::App* command = app.add_subcommand(
      "noise", "phase noise at the output per source and in total, and its RMS jitter");
  addLoopOptions(*command, options.loop, LoopUse::Sweep);
  addDouble(*command, "--fpd", options.fpd, "phase detector frequency, Hz (> 0)");
  addDouble(*command, "--from", options.from, "start offset frequency, Hz (> 0)");
  addDouble(*command, "--to", options.to, "stop offset frequency, Hz (>= --from)");
  addDouble(*command, "--per-decade", options.perDecade, "steps per decade (> 0)");
  command
      ->add_option("--ref-noise", options.refNoise,
                   "reference noise F:DBC,F:DBC,... (Hz:dBc/Hz) or @FILE.csv")
      ->type_name("PROFILE");
  addOptionalDouble(*command, "--fref", options.fref,
                    "frequency the reference noise is given at, Hz (default --fpd)");
  command
      ->add_option("--vco-noise", options.vcoNoise,
                   "VCO noise F:DBC,F:DBC,... (Hz:dBc/Hz) or @FILE.csv")
      ->type_name("PROFILE");
  addOptionalDouble(*command, "--pd-fom", options.pdFom,
                    "phase detector floor, normalized to 1 Hz, dBc/Hz (e.g. -226)");
  addOptionalDouble(*command, "--pd-flicker", options.pdFlicker,
                    "phase detector flicker, normalized to 10 kHz and 1 GHz, "
                    "dBc/Hz (e.g. -120)");
  command
      ->add_option("--integrate", options.integrate,
                   "range of the RMS phase error and jitter, F1:F2 Hz (default "
                   "the whole sweep)")
      ->type_name("F1:F2");
  command->add_flag("--jitter", options.jitterOnly,
                    "print the jitter alone: "
                    "from_hz,to_hz,rms_phase_deg,rms_jitter_s,output_hz");
  console::batch::addFormatOption(*command, options.format);
  console::batch::addPictureOptions(*command, options.picture, "the noise plot",
                                    console::render::kDefaultCurvePlotSize);
  return command;
}

void runNoise(const NoiseOptions& options, console::batch::Output& output) {
  NoiseOptions checked = options;
  const NoiseRun run = checkNoise(checked);
  console::render::PictureLibrary library;
  console::batch::preparePicture(library, checked.picture);
  console::batch::PictureFile picture(checked.picture);
  // Shared by the two lambdas below: compute feeds it and jitter reads it.
  PowerIntegral integral(run.from, run.to);
  // Must run just once per call of runNoise, since a second pass would add the same rows to the
  // integral again.
  const auto compute = [&](const auto& take) {
    for (std::int64_t i = 0; i < run.rows; ++i) {
      const NoiseRow row = noiseAt(run.loop.g, run.loop.n, run.sources, run.hzAt(i));
      // Stops before the bad value reaches the integral or the table. Without a picture, earlier
      // rows have already been handed to the table by then.
      if (!std::isfinite(row.total)) {
        throw console::FatalError{"the noise at " + shortest(row.hz) + " Hz is not a number"};
      }
      integral.add(row.hz, row.total);
      take(row);
    }
  };
  // Reads the integral as it stands, so it gives the final figure only once compute has finished.
  const auto jitter = [&] {
    Jitter j{run.from, run.to, 0, 0, run.loop.n * run.sources.fpd};
    const double phase = rmsPhaseRadians(integral.power());
    j.phaseDeg = phase * 180 / std::numbers::pi;
    // A full turn of 2π lasts 1/outputHz seconds: 0.01 rad at 100 MHz is 0.01/(2π·1e8), about
    // 1.59e-11 s.
    j.jitterS = phase / (2 * std::numbers::pi * j.outputHz);
    return j;
  };
  // Without a picture the rows are written as they are computed, the integral taking each in
  // turn. A picture comes before the table, so that one that cannot be written leaves stdout
  // empty: the rows are then kept for the table.
  std::vector<NoiseRow> kept;
  if (picture.wanted()) {
    compute([&kept](const NoiseRow& row) { kept.push_back(row); });
    console::batch::writePicture(
        picture,
        console::batch::curvePicture(library, checked.picture, noisePlot(run, kept, jitter())));
  }
  // Without a picture this computes the rows; with one it replays those kept and leaves the
  // integral alone.
  const auto each = [&](const auto& take) {
    if (!picture.wanted()) return compute(take);
    for (const NoiseRow& row : kept) take(row);
  };
  if (options.jitterOnly) {
    // The rows are not printed here, but without a picture this pass is what fills the integral,
    // so it must precede jitter().
    each([](const NoiseRow&) {});
    console::batch::Table table(output, options.format, "loopcalc", "noise", run.echo,
                                kJitterColumns, console::batch::kDoubleColumnWidth);
    table.row(jitterCells(jitter()));
    table.finish();
  } else {
    console::batch::Table table(
        output, options.format, "loopcalc", "noise", run.echo,
        {"freq_hz", "ref_dbc_hz", "pd_dbc_hz", "vco_dbc_hz", "total_dbc_hz"},
        console::batch::kDoubleColumnWidth);
    each([&table](const NoiseRow& row) {
      // The cells follow the column names above; a source that was not given leaves its cell
      // empty.
      table.row({row.hz, levelCell(row.ref), levelCell(row.pd), levelCell(row.vco), row.total});
    });
    // The jitter is asked for only here, after the last row has gone into the integral.
    table.finish({{"jitter", jitterJson(jitter())}}, jitterText(jitter()));
  }
}

}  // namespace loopcalc
