// The loop of the noise and lock commands, read as `loopcalc sweep` reads it (loop_options.h:
// the active loop or a charge-pump loop, given or designed), as its open loop G(s).
#pragma once

#include <vector>

#include "console/batch/table.h"
#include "loopcalc/loop_options.h"
#include "loopcalc/open_loop.h"

namespace loopcalc {

struct AnalysedLoop {
  OpenLoop g;
  double n = 0;  // the divide ratio: the output is N times the phase detector's frequency
  std::vector<console::batch::Field> echo;
};

// The loop checked by checkLoopOptions; besides, BadInput for an active filter whose T1 is not
// positive or whose T2 or T3 is below 0, for which G has no value.
AnalysedLoop checkAnalysedLoop(const LoopOptions& options);

}  // namespace loopcalc
