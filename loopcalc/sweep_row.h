// The arithmetic of the stability sweep as value functions, shared by the sweep screen and the
// batch commands: the conversion of the filter components into time constants, the polar and
// rectangular conversions, the number of the last step and one row of the sweep.
#pragma once

#include "console/model/checked_math.h"

namespace loopcalc {

// Kept in double precision, unlike every other value of the program.
inline constexpr double kLN10 = 2.302585093;

// The filter's time constants.
struct TimeConstants {
  float T1 = 0;
  float T2 = 0;
  float T3 = 0;

  bool operator==(const TimeConstants&) const = default;
};

// The loop that is swept: the filter, the gains and divide ratio, the op amp and VCO responses.
struct Loop {
  TimeConstants filter;
  float vcoGain = 0;        // K1, rad/s per volt
  float detectorGain = 0;   // K2, volts per radian
  float divideRatio = 0;    // N
  float opAmpResponse = 0;  // T0, seconds
  float vcoResponse = 0;    // T4, seconds
  float opAmpGain = 0;      // A0

  bool operator==(const Loop&) const = default;
};

// The range: start and stop frequency, steps per decade, and the LN10 of the gain entry.
struct SweepRange {
  float startHz = 0;         // B1
  float stopHz = 0;          // B2
  float stepsPerDecade = 0;  // S1
  double ln10 = kLN10;       // LN10

  bool operator==(const SweepRange&) const = default;
};

// One row as the screen prints it: frequency, open-loop gain and phase, error response and
// closed-loop response.
struct Row {
  float freqHz = 0;        // F
  float gainDb = 0;        // GDB, of G(S)H(S)
  float phaseDeg = 0;      // PH
  float errorDb = 0;       // EDB, E/EN
  float closedLoopDb = 0;  // CLDB, CLR
};

struct Polar {
  float ANG = 0;  // degrees
  float MAG = 0;
};

struct Rectangular {
  float GR = 0;
  float GI = 0;
};

// T1 = R1 C1, T2 = R2 C1, T3 = R2 C2.
TimeConstants convertComponents(float R1, float R2, float C1, float C2);

// From X, Y to the angle in degrees and the magnitude. The angle is the principal value of the
// arctangent, with no correction by 180 degrees for a negative X.
Polar polar(float X, float Y);

// From PH (degrees) and G to GR, GI.
Rectangular rectangular(float PH, float G);

// IMAX: the rows are the steps 0, 1, 2, ... up to it. "Overflow" when the float step counter
// could never reach it.
float lastStep(const SweepRange& range);

// The row at step I: the screens pass the whole steps of their float counter, the margin search
// any real step between two of them. Every stored value is a float, as on the screen.
Row sweepRow(const Loop& loop, const SweepRange& range, double I);

// Calls step(I) for I = 0, 1, 2, ... up to IMAX, counting with a float as the screen does.
template <class Step>
void forEachStep(float IMAX, Step step) {
  for (float I = 0; I <= IMAX; I = console::storeReal(console::wide(I) + 1)) step(I);
}

}  // namespace loopcalc
