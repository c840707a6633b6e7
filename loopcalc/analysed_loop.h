// The loop of the noise and lock commands, given as `loopcalc sweep` takes it: the active loop's
// filter (--t T1,T2,T3 or --r R1,R2,C1,C2) with --k1 --k2 --n --t0 --t4 --a0, made into its
// open loop G(s).
#pragma once

#include <optional>
#include <vector>

#include "console/batch/table.h"
#include "loopcalc/open_loop.h"
#include "loopcalc/sweep_row.h"

namespace CLI {
class App;
}  // namespace CLI

namespace loopcalc {

struct AnalysedLoopOptions {
  std::optional<std::vector<float>> t;  // --t T1,T2,T3
  std::optional<std::vector<float>> r;  // --r R1,R2,C1,C2
  Loop loop;
};

void addAnalysedLoopOptions(CLI::App& command, AnalysedLoopOptions& options);

struct AnalysedLoop {
  OpenLoop g;
  double n = 0;  // the divide ratio: the output is N times the phase detector's frequency
  std::vector<console::batch::Field> echo;
};

// BadInput for a loop without filter, a gain or divide ratio not positive, a T1 or A0 not
// positive (G has no value then) or a time constant below zero.
AnalysedLoop checkAnalysedLoop(const AnalysedLoopOptions& options);

}  // namespace loopcalc
