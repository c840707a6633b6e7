// loopcalc lock: the frequency error of the loop after a step of its output frequency, at evenly
// spaced moments, and its lock time to a tolerance, with the plot of the error.
#pragma once

#include <optional>

#include "console/batch/picture_options.h"
#include "console/batch/table.h"
#include "loopcalc/analysed_loop.h"

namespace loopcalc {

struct LockOptions {
  LoopOptions loop;              // the loop, as loopcalc sweep takes it
  double step = 0;               // --step, Hz
  double tolerance = 0;          // --tolerance, Hz
  std::optional<double> until;   // --until, s (default ten times the lock time)
  std::optional<double> points;  // --points (default 1000)
  bool lockTimeOnly = false;     // --lock-time
  console::batch::PictureOptions picture;
  console::batch::Format format = console::batch::Format::Csv;
};

// The most rows --points may ask for.
inline constexpr double kMostLockPoints = 1000000;

CLI::App* addLockCommand(CLI::App& app, LockOptions& options);

// Checks (BadInput), then writes the rows and the lock time in the chosen form, and the plot.
// FatalError (status 1) for a loop that never locks.
void runLock(const LockOptions& options, console::batch::Output& output);

}  // namespace loopcalc
