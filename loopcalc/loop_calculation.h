// The loop parameter calculation: the loop filter's time constants and components and the loop
// bandwidth from the gains, the phase margin, the natural frequency, C1 and the divide ratio.
#pragma once

#include "console/model/console.h"
#include "loopcalc/state.h"

namespace loopcalc {

// The six design values as typed.
struct LoopInputs {
  float K1 = 0;
  float K2 = 0;
  float PM = 0;  // degrees
  float W0 = 0;  // radians per second
  float C1 = 0;
  float N = 0;
};

// What the calculation gives: the filter's time constants and components, and the bandwidth.
struct Design {
  float T1 = 0;
  float T2 = 0;
  float T3 = 0;
  float R1 = 0;
  float R2 = 0;
  float C2 = 0;
  float BW = 0;  // hertz
};

// PIC, PHI, T3, T2, GK, Q, T1, R1, R2, C2 and BW, in that order, each stored as a float.
Design designLoop(const LoopInputs& inputs);

// The results under their headings, on the printer and the screen, and the loop bandwidth.
void printLoop(float C1, const Design& design, console::Console& console);

// Both, for the six values the loop calculation entry read into the state.
void loopCalculation(const State& state, console::Console& console);

}  // namespace loopcalc
