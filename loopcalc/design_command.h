// loopcalc design: the loop calculation on the command line, for the active loop (its float
// design, as the screens compute it) or a charge-pump loop (its passive filter in double); with
// --series the parts rounded to a preferred series beside the exact ones, and with
// --part-tolerance the spread of the crossover and phase margin that the parts' tolerances give.
#pragma once

#include <optional>
#include <string>

#include "console/batch/run_command.h"
#include "console/batch/table.h"
#include "loopcalc/loop_options.h"

namespace loopcalc {

struct DesignOptions {
  LoopOptions loop;                          // the design's inputs, as loop_options.h reads them
  std::optional<std::string> series;         // --series E6|E12|E24|E48|E96
  std::optional<std::string> partTolerance;  // --part-tolerance R=x%,C=x%
  std::optional<std::string> trials;         // --trials K, 1000 by default
  std::optional<std::string> seed;           // --seed S, 1 by default
  console::batch::Format format = console::batch::Format::Csv;
};

// The most trials of a spread.
inline constexpr long kMostTrials = 1000000;

// The subcommand "design" with its options, which fill options when the line is parsed.
CLI::App* addDesignCommand(CLI::App& app, DesignOptions& options);

// Checks the values (BadInput) and writes the design.
void runDesign(DesignOptions options, console::batch::Output& output);

}  // namespace loopcalc
