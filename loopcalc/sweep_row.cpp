// The sweep's arithmetic. Each step is one formula in double from stored floats and the
// single-precision constants as written (LN10 alone is a double), stored as a float; a division,
// logarithm or result out of range ends the run with "Division by zero", "Illegal function call"
// or "Overflow".
#include "loopcalc/sweep_row.h"

#include <cmath>

#include "console/model/checked_math.h"
#include "console/model/errors.h"
#include "loopcalc/constants.h"

namespace loopcalc {
namespace {

using console::divide;
using console::exponential;
using console::naturalLog;
using console::power;
using console::squareRoot;
using console::storeReal;
using console::wide;

// The rounded constants of the sweep, single precision as written.
constexpr double kWideTwoPi = wide(kRoundedTwoPi);
constexpr double kLog10E = wide(0.434295f);
constexpr double kDbPerNeper = wide(8.6859f);  // 20 / ln 10
constexpr double kWidePi = wide(kSweepPi);

// The step counter is a float: from 2^24 on, adding 1 no longer changes it, so a sweep whose last
// step reaches this count would never end.
constexpr float kStepLimit = 16777216.0f;

// The polar conversion's principal value is off by 180 degrees wherever the denominator term's
// X is 0 or positive (above the angular frequency 1/sqrt(T3 T4)). There the angle becomes that
// of minus the term, with its quadrant, which the principal value already is wherever X < 0: the
// phase runs on without a jump. Rows with a negative X keep their angle bit for bit.
float continuousAngle(float ANG, float X, float Y) {
  if (X < 0 || (X == 0 && Y == 0)) return ANG;
  if (Y < 0) return storeReal(wide(ANG) + 180);
  if (Y > 0) return storeReal(wide(ANG) - 180);
  return 180;
}

}  // namespace

TimeConstants convertComponents(float R1, float R2, float C1, float C2) {
  return {storeReal(wide(R1) * wide(C1)), storeReal(wide(R2) * wide(C1)),
          storeReal(wide(R2) * wide(C2))};
}

Polar polar(float X, float Y) {
  if (X == 0 && Y == 0) return {0, 0};
  if (X == 0 && Y < 0) return {-90, -Y};
  if (X == 0 && Y > 0) return {90, Y};
  if (Y == 0 && X < 0) return {180, -X};
  if (Y == 0 && X > 0) return {0, X};
  float ANG = storeReal(std::atan(divide(wide(Y), wide(X))));
  ANG = storeReal(divide(wide(ANG) * 180, kWidePi));
  return {ANG, storeReal(squareRoot(wide(X) * wide(X) + wide(Y) * wide(Y)))};
}

Rectangular rectangular(float PH, float G) {
  const float PHR = storeReal(divide(wide(PH) * kWidePi, 180));
  return {storeReal(std::cos(wide(PHR)) * wide(G)), storeReal(std::sin(wide(PHR)) * wide(G))};
}

float lastStep(const SweepRange& range) {
  const float B1 = range.startHz, B2 = range.stopHz, S1 = range.stepsPerDecade;
  const float IMAX = storeReal(naturalLog(divide(wide(B2), wide(B1))) * wide(S1) * kLog10E);
  if (IMAX >= kStepLimit) throw console::FatalError{console::message::kOverflow};
  return IMAX;
}

Row sweepRow(const Loop& loop, const SweepRange& range, double I) {
  const auto [T1, T2, T3] = loop.filter;
  const float K1 = loop.vcoGain, K2 = loop.detectorGain, N = loop.divideRatio;
  const float T0 = loop.opAmpResponse, T4 = loop.vcoResponse, A0 = loop.opAmpGain;
  const float B1 = range.startHz, S1 = range.stepsPerDecade;
  const double LN10 = range.ln10;

  const float F = storeReal(wide(B1) * power(exponential(divide(LN10, wide(S1))), I));
  const float W = storeReal(kWideTwoPi * wide(F));
  const double w = wide(W);

  // Numerator term: the zero of the filter, at T2 + T3 as the design places it.
  const Polar numerator = polar(1, storeReal(kWideTwoPi * wide(F) * (wide(T2) + wide(T3))));

  // Denominator term: the integrator with the poles of the filter, the op amp and the VCO.
  const float X = storeReal((w * w * wide(T4) * wide(T3) + (-1)) * w);
  // Both quotients divide by A0; the left one is taken first, so that its message (the "Overflow"
  // of 0 / 0) is the one reported when both fail. The operands of + are not sequenced in C++.
  const double opAmpTerm = divide(w * w * wide(T3) * wide(T4) * wide(T0), wide(A0));
  const float Y = storeReal((opAmpTerm - wide(T3) - wide(T4)) * w * w + divide(wide(T1), wide(A0)));
  const Polar denominator = polar(X, Y);
  const float ANG2 = continuousAngle(denominator.ANG, X, Y);

  const float G = storeReal(divide(wide(K1), w * wide(T1) * wide(N) * wide(denominator.MAG)) *
                            wide(K2) * wide(numerator.MAG));
  const float PH = storeReal(wide(numerator.ANG) - wide(ANG2) + (-180));
  const float GDB = storeReal(naturalLog(wide(G)) * kDbPerNeper);

  // 1 + G(S)H(S): its magnitude gives the error and closed-loop responses.
  const Rectangular gain = rectangular(PH, G);
  const float MAG3 = polar(storeReal(wide(gain.GR) + 1), gain.GI).MAG;
  const float E = storeReal(divide(1, wide(MAG3)));
  const float CL = storeReal(divide(wide(N) * wide(G), wide(MAG3)));
  const float EDB = storeReal(naturalLog(wide(E)) * kDbPerNeper);
  const float CLDB = storeReal(naturalLog(wide(CL)) * kDbPerNeper);
  return {F, GDB, PH, EDB, CLDB};
}

}  // namespace loopcalc
