// loopcalc design: the loop calculation on the command line, for the active loop (its float
// design, as the screens compute it) or a charge-pump loop (its passive filter in double).
#pragma once

#include "console/batch/run_command.h"
#include "console/batch/table.h"
#include "loopcalc/loop_options.h"

namespace loopcalc {

struct DesignOptions {
  LoopOptions loop;  // the design's inputs, as loop_options.h reads them
  console::batch::Format format = console::batch::Format::Csv;
};

// The subcommand "design" with its options, which fill options when the line is parsed.
CLI::App* addDesignCommand(CLI::App& app, DesignOptions& options);

// Checks the values (BadInput) and writes the design.
void runDesign(DesignOptions options, console::batch::Output& output);

}  // namespace loopcalc
