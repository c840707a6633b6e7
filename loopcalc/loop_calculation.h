// The loop parameter calculation: the loop filter's time constants and components and the loop
// bandwidth from the gains, the phase margin, the natural frequency, C1 and the divide ratio.
#pragma once

#include "console/model/console.h"
#include "loopcalc/state.h"
#include "loopcalc/sweep_row.h"

namespace loopcalc {

// The six design values as typed.
struct LoopInputs {
  float vcoGain = 0;         // K1, rad/s per volt
  float detectorGain = 0;    // K2, volts per radian
  float phaseMarginDeg = 0;  // PM
  float w0 = 0;              // W0, the crossover aimed at, rad/s
  float c1 = 0;              // C1, farads
  float divideRatio = 0;     // N
};

// What the calculation gives: the filter's time constants and components, and the bandwidth.
struct Design {
  TimeConstants filter;
  float r1 = 0;           // R1, ohms
  float r2 = 0;           // R2, ohms
  float c2 = 0;           // C2, farads
  float bandwidthHz = 0;  // BW
};

// PIC, PHI, T3, T2, GK, Q, T1, R1, R2, C2 and BW, in that order, each stored as a float.
Design designLoop(const LoopInputs& inputs);

// The results under their headings, on the printer and the screen, and the loop bandwidth.
void printLoop(float C1, const Design& design, console::Console& console);

// Both, for the six values the loop calculation entry read into the state.
void loopCalculation(const State& state, console::Console& console);

}  // namespace loopcalc
