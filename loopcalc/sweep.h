// The stability analysis screen: the sweep heading and its rows, to the printer and the screen.
#pragma once

#include "console/model/console.h"
#include "loopcalc/state.h"
#include "loopcalc/sweep_row.h"

namespace loopcalc {

// The heading, then rows for I = 0, 1, ... up to IMAX, each to the printer and then the screen.
// Ctrl-Break is looked for before each row.
void sweep(const State& state, console::Console& console);

}  // namespace loopcalc
