// loopcalc design: the loop calculation on the command line.
#pragma once

#include <optional>

#include "console/batch/run_command.h"
#include "console/batch/table.h"
#include "loopcalc/loop_calculation.h"

namespace loopcalc {

struct DesignOptions {
  LoopInputs inputs;               // W0 from --w0 or --bandwidth
  std::optional<float> w0;         // --w0
  std::optional<float> bandwidth;  // --bandwidth, which stands for W0 = 6.2832 x HZ
  console::batch::Format format = console::batch::Format::Csv;
};

// The subcommand "design" with its options, which fill options when the line is parsed.
CLI::App* addDesignCommand(CLI::App& app, DesignOptions& options);

// Checks the values (BadInput), sets W0 from the bandwidth, and writes the design.
void runDesign(DesignOptions options, console::batch::Output& output);

}  // namespace loopcalc
