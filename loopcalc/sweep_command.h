// loopcalc sweep: the stability sweep on the command line, its rows and its margins. The
// subcommand is built by one function, so that further options (pictures of the sweep, say) can
// be added beside the ones here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/batch/picture_options.h"
#include "console/batch/run_command.h"
#include "console/batch/table.h"
#include "loopcalc/margins.h"
#include "loopcalc/sweep_row.h"

namespace loopcalc {

struct SweepOptions {
  std::optional<std::vector<float>> t;     // --t T1,T2,T3
  std::optional<std::vector<float>> r;     // --r R1,R2,C1,C2
  Loop loop;                               // the filter from --t or --r
  SweepRange range;                        // --from, --to, --per-decade
  bool marginsOnly = false;                // --margins
  console::batch::PictureOptions picture;  // --image, --size: the Bode plot
  console::batch::Format format = console::batch::Format::Csv;
};

// The most rows a sweep may have.
inline constexpr long kMostRows = 10000000;

// The subcommand "sweep" with its options, which fill options when the line is parsed.
CLI::App* addSweepCommand(CLI::App& app, SweepOptions& options);

// Checks the values (BadInput) and sets the filter from --t or --r; returns the inputs as echoed.
std::vector<console::batch::Field> checkSweep(SweepOptions& options);

// Checks, then writes the rows and the margins in the chosen form.
void runSweep(SweepOptions options, console::batch::Output& output);

}  // namespace loopcalc
