// The loop a command works on, from its command line, for every command that takes one:
//   the active loop: the filter as --t T1,T2,T3 or --r R1,R2,C1,C2, or designed from
//   --phase-margin,
//     --w0 or --bandwidth and --c1; with --k1, --k2, --n and (for a sweep) --t0, --t4, --a0;
//   a charge-pump loop (--kphi selects it): --kvco, --n and the parts --c1, --c2, --r2 (order 2)
//     and --c3, --r3 (order 3), or the parts designed from --bandwidth and --phase-margin with
//     --order, --gamma and --t31.
// The options of the other loop are a bad input.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "console/batch/number_option.h"
#include "console/batch/table.h"
#include "loopcalc/charge_pump_design.h"
#include "loopcalc/loop_calculation.h"
#include "loopcalc/open_loop.h"
#include "loopcalc/sweep_row.h"

namespace CLI {
class App;
}  // namespace CLI

namespace loopcalc {

using console::batch::TypedNumber;

struct LoopOptions {
  // The active loop.
  std::optional<std::vector<float>> t;  // --t T1,T2,T3
  std::optional<std::vector<float>> r;  // --r R1,R2,C1,C2
  std::optional<TypedNumber> k1, k2, t0, t4, a0, w0;
  // Both loops: the divide ratio, the design's crossover and phase margin; --c1 is the
  // active design's C1 or the charge-pump filter's C1.
  std::optional<TypedNumber> n, bandwidth, phaseMargin, c1;
  // The charge-pump loop.
  std::optional<TypedNumber> kphi, kvco, c2, c3, r2, r3, order, gamma, t31;
};

// What the options are for: a design takes the design's inputs only; a sweep takes the filter
// or the design's inputs, and the op amp and VCO responses of the active loop.
enum class LoopUse { Design, Sweep };

void addLoopOptions(CLI::App& command, LoopOptions& options, LoopUse use);

// The design's inputs of either loop.
using DesignTargets = std::variant<LoopInputs, ChargePumpTargets>;
// The loop to analyse.
using LoopModel = std::variant<Loop, ChargePumpParts>;

template <class Value>
struct Checked {
  Value value;
  std::vector<console::batch::Field> echo;  // the inputs as the command writes them
};

// The design's inputs, checked (BadInput naming the option).
Checked<DesignTargets> checkDesignTargets(const LoopOptions& options);

// The loop, checked; a loop given by its design's inputs is designed (its active filter as the
// loop calculation stores it, its charge-pump parts in double).
Checked<LoopModel> checkLoopOptions(const LoopOptions& options);

}  // namespace loopcalc
