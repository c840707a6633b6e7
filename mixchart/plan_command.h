// mixchart plan: the spur-free analysis for each candidate of the fixed frequency, A to B in steps
// of STEP, one row per candidate, best first; as CSV, JSON or a text table.
#pragma once

#include "console/batch/run_command.h"
#include "mixchart/band_inputs.h"

namespace CLI {
class App;
}  // namespace CLI

namespace mixchart {

// More candidates than this are refused.
inline constexpr std::size_t kMostPlanCandidates = 100000;

struct PlanOptions {
  BandOptions band;  // band.mixer.fixed is WHICH=A:B:STEP
};

// The subcommand "plan" with its options, on the program's command line.
CLI::App* addPlanCommand(CLI::App& app, PlanOptions& options);

// Checks the options and writes the ranked candidates.
void runPlan(const PlanOptions& options, console::batch::Output& output);

}  // namespace mixchart
