/*
 * Turns the options of one subcommand into a table of frequency errors, a lock time and, on
 * request, a plot. The caller owns the LockOptions that addLockCommand ties to the command line
 * and runLock later reads. runLock refuses bad input first, then derives the error function, from
 * that the lock time, and from that the default time span of the samples. The plot is written
 * ahead of the table, and both draw on the same samples and the same list of echoed inputs.
 */
#include "loopcalc/lock_command.h"

#include <CLI/CLI.hpp>
#include <cmath>

#include "console/batch/checks.h"
#include "console/batch/number_option.h"
#include "console/batch/picture_drawing.h"
#include "console/batch/run_command.h"
#include "console/model/shortest.h"
#include "console/render/curve_data.h"
#include "loopcalc/lock_time.h"
#include "loopcalc/step_response.h"

namespace loopcalc {
namespace {

using console::shortest;
using console::batch::BadInput;
using console::batch::Cell;

// The order must match lockCells in runLock, since names and cells are paired by position, both in
// the table of --lock-time and in the JSON that closes the full table.
const std::vector<std::string> kLockColumns{"lock_time_s", "step_hz", "tolerance_hz"};

std::string lockText(double lock, double step, double tolerance) {
  return "Lock time " + shortest(lock) + " s: after a step of " + shortest(step) +
         " Hz the frequency error stays within " + shortest(tolerance) + " Hz from then on.";
}

// t and e run in parallel, one error for each moment. The errors come in signed and are plotted by
// magnitude; step may be negative too, hence its absolute value in the limits of the axis.
console::render::CurvePlot lockPlot(const std::vector<console::batch::Field>& echo,
                                    const std::vector<double>& t, const std::vector<double>& e,
                                    double lock, double step, double tolerance) {
  console::render::CurvePlot plot;
  plot.title = "loopcalc lock: frequency error after a step";
  // Joins the inputs as name=value with a blank between them; the test for an empty string keeps a
  // blank from leading the line.
  for (const auto& [name, value] : echo) {
    plot.inputs += (plot.inputs.empty() ? "" : " ") + name + "=" + console::batch::cellText(value);
  }
  plot.result = "lock time " + shortest(lock) + " s to within " + shortest(tolerance) +
                " Hz of a " + shortest(step) + " Hz step";
  plot.x = {"time (s)", false};
  plot.y = {"|frequency error| (Hz)", true};
  console::render::Curve curve{"|error|", t, {}};
  for (const double v : e) curve.y.push_back(std::abs(v));
  plot.curves.push_back(std::move(curve));
  plot.line =
      console::render::HorizontalLine{tolerance, "tolerance " + shortest(tolerance) + " Hz"};
  plot.mark = console::render::XMark{lock, lock, "lock " + shortest(lock) + " s"};
  // Six decades below the step, at most; the tolerance always in view.
  plot.yLow = std::min(tolerance / 100, std::abs(step) * 1e-6);
  // Leaves room above an error as large as the step. With a step of -1e6 Hz and a tolerance of
  // 1000 Hz the axis runs from min(10, 1) = 1 to 2e6.
  plot.yHigh = std::abs(step) * 2;
  return plot;
}

}  // namespace

// The members of options are handed over before parsing, so the object has to outlive the parse.
// The ranges named in the help texts are enforced in runLock; change both together.
CLI::App* addLockCommand(CLI::App& app, LockOptions& options) {
  using console::batch::addDouble;
  using console::batch::addOptionalDouble;
  CLI::App* command = app.add_subcommand(
      "lock", "frequency error after a step of the output frequency, and the lock time");
  addLoopOptions(*command, options.loop, LoopUse::Sweep);
  addDouble(*command, "--step", options.step, "output frequency step at t = 0, Hz (not 0)");
  addDouble(*command, "--tolerance", options.tolerance,
            "the error that counts as locked, Hz (> 0, below |--step|)");
  addOptionalDouble(*command, "--until", options.until,
                    "last moment of the rows, s (> 0; default ten times the lock time)");
  // The limit is spelled out here and in the message of runLock, apart from kMostLockPoints, which
  // does the checking.
  addOptionalDouble(*command, "--points", options.points,
                    "number of rows from 0 to --until (2 to 1000000; default 1000)");
  command->add_flag("--lock-time", options.lockTimeOnly,
                    "print the lock time alone: lock_time_s,step_hz,tolerance_hz");
  console::batch::addFormatOption(*command, options.format);
  console::batch::addPictureOptions(*command, options.picture, "the plot of the error",
                                    console::render::kDefaultCurvePlotSize);
  return command;
}

void runLock(const LockOptions& options, console::batch::Output& output) {
  LockOptions o = options;
  const AnalysedLoop loop = checkAnalysedLoop(o.loop);
  if (o.step == 0) throw BadInput{"--step: 0 is no step"};
  console::batch::requirePositiveDouble("--tolerance", o.tolerance);
  // Written as a negation so that a NaN step, which passes the test for 0, is refused here.
  // Equality is refused too: lockTime expects an error that starts above the tolerance.
  if (!(o.tolerance < std::abs(o.step))) {
    throw BadInput{"--tolerance: " + shortest(o.tolerance) + " is not below the step's size " +
                   shortest(std::abs(o.step))};
  }
  if (o.until) console::batch::requirePositiveDouble("--until", *o.until);
  const double points = o.points.value_or(1000);
  // At least 2, because the spacing divides by points - 1. NaN fails the range test, and 2.5 fails
  // the comparison with its floor. The upper bound keeps the later conversions to integers in
  // range.
  if (!(points >= 2 && points <= kMostLockPoints) || points != std::floor(points)) {
    throw BadInput{"--points: " + shortest(points) + " is not a whole number from 2 to 1000000"};
  }
  std::vector<console::batch::Field> echo = loop.echo;
  // The picture's options and file are dealt with before the loop is solved, so a complaint about
  // them comes ahead of the computation and of any output.
  console::batch::checkPictureOptions(o.picture, console::render::kDefaultCurvePlotSize);
  console::render::PictureLibrary library;
  console::batch::preparePicture(library, o.picture);
  console::batch::PictureFile picture(o.picture);
  const FrequencyError error = frequencyError(loop.g, o.step, 1e-6 * o.tolerance);
  const double lock = lockTime(error, o.tolerance);
  // A given --until changes the rows and the plot only; the lock time is found without it and may
  // lie beyond the last row.
  const double until = o.until.value_or(10 * lock);
  // The echo records the values in use, so defaults appear as numbers: a lock time of 2e-5 s gives
  // until = 2e-4.
  echo.insert(echo.end(), {{"step", o.step},
                           {"tolerance", o.tolerance},
                           {"until", until},
                           {"points", static_cast<std::int64_t>(points)}});
  std::vector<double> times, errors;
  const auto count = static_cast<long>(points);
  // With --lock-time and no picture nothing reads the samples, and both vectors stay empty.
  if (!o.lockTimeOnly || picture.wanted()) {
    for (long i = 0; i < count; ++i) {
      // Both ends are included: 5 points up to 1 s give 0, .25, .5, .75 and 1.
      times.push_back(until * static_cast<double>(i) / static_cast<double>(count - 1));
      errors.push_back(error.at(times.back()));
    }
  }
  // The picture comes before the table, so that one that cannot be written leaves stdout empty.
  if (picture.wanted()) {
    console::batch::writePicture(
        picture, console::batch::curvePicture(
                     library, o.picture, lockPlot(echo, times, errors, lock, o.step, o.tolerance)));
  }
  const std::vector<Cell> lockCells{lock, o.step, o.tolerance};
  if (o.lockTimeOnly) {
    console::batch::Table table(output, o.format, "loopcalc", "lock", echo, kLockColumns,
                                console::batch::kDoubleColumnWidth);
    table.row(lockCells);
    table.finish();
    return;
  }
  console::batch::Table table(output, o.format, "loopcalc", "lock", echo, {"t_s", "freq_error_hz"},
                              console::batch::kDoubleColumnWidth);
  // The rows keep the sign of the error, which the plot drops.
  for (std::size_t i = 0; i < times.size(); ++i) table.row({times[i], errors[i]});
  table.finish({{"lock", console::batch::rowJson(kLockColumns, lockCells)}},
               lockText(lock, o.step, o.tolerance));
}

}  // namespace loopcalc
