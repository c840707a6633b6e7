// The loop parameter calculation: the loop filter's time constants and components and the loop
// bandwidth from the gains, the phase margin, the natural frequency, C1 and the divide ratio.
#pragma once

#include "console/model/console.h"
#include "loopcalc/state.h"

namespace loopcalc {

// From K1, K2, PM, W0, C1 and N: PIC, PHI, T3, T2, GK, Q, T1, R1, R2, C2 and BW, in that order.
void calculateLoop(State& state);

// The results under their headings, on the printer and the screen, and the loop bandwidth.
void printLoop(const State& state, console::Console& console);

// Both, as the loop calculation entry runs them.
void loopCalculation(State& state, console::Console& console);

}  // namespace loopcalc
