// The stability analysis: the conversion of the filter components into time constants, and the
// logarithmic sweep that tabulates open-loop gain and phase, error and closed-loop response.
#pragma once

#include "console/model/console.h"
#include "loopcalc/state.h"

namespace loopcalc {

// T1 = R1 C1, T2 = R2 C1, T3 = R2 C2.
void convertComponents(State& state);

// From X, Y to ANG (degrees) and MAG. The angle is the principal value of the arctangent, with no
// correction by 180 degrees for a negative X.
void polar(State& state);

// From PH (degrees) and G to GR, GI.
void rectangular(State& state);

// One row of the sweep at step I: F, W, the numerator and denominator terms, G, PH, GDB, the error
// response E, EDB and the closed-loop response CL, CLDB. The denominator term's angle is taken
// with its quadrant where its X is 0 or positive, so that the phase has no jump of 180 degrees.
void sweepRow(State& state);

// The heading, then rows for I = 0, 1, ... up to IMAX, each to the printer and then the screen.
// Ctrl-Break is looked for before each row.
void sweep(State& state, console::Console& console);

}  // namespace loopcalc
