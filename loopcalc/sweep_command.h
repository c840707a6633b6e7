// loopcalc sweep: the stability sweep on the command line, its rows and its margins, for the
// active loop (float rows, as the screens compute them) or a charge-pump loop (double rows). The
// subcommand is built by one function, so that further options can be added beside these.
#pragma once

#include <vector>

#include "console/batch/picture_options.h"
#include "console/batch/run_command.h"
#include "console/batch/table.h"
#include "loopcalc/loop_options.h"
#include "loopcalc/margins.h"
#include "loopcalc/sweep_row.h"

namespace loopcalc {

struct SweepOptions {
  LoopOptions loop;                        // the loop, as loop_options.h reads it
  SweepRange range;                        // --from, --to, --per-decade
  bool marginsOnly = false;                // --margins
  console::batch::PictureOptions picture;  // --image, --size: the Bode plot
  console::batch::Format format = console::batch::Format::Csv;
};

// The most rows a sweep may have.
inline constexpr long kMostRows = 10000000;

// The subcommand "sweep" with its options, which fill options when the line is parsed.
CLI::App* addSweepCommand(CLI::App& app, SweepOptions& options);

// The loop and the range to sweep, checked (BadInput; the picture options are completed), with
// the inputs as echoed.
struct CheckedSweep {
  LoopModel loop;
  SweepRange range;
  std::vector<console::batch::Field> echo;
};
CheckedSweep checkSweep(SweepOptions& options);

// Checks, then writes the rows and the margins in the chosen form.
void runSweep(SweepOptions options, console::batch::Output& output);

}  // namespace loopcalc
