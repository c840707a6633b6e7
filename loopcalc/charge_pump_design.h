// The design of a charge-pump loop's passive filter of order 2 or 3 from the pump current, Kvco,
// the divide ratio, the crossover aimed at and its phase margin, with gamma (the ratio that
// places the zero against the poles) and, at order 3, t31 = T3 / T1.
#pragma once

#include "loopcalc/open_loop.h"

namespace loopcalc {

struct ChargePumpTargets {
  int order = 3;
  double kphi = 0;            // Kφ, amperes
  double kvco = 0;            // Hz per volt
  double n = 0;               // divide ratio
  double bandwidthHz = 0;     // the crossover aimed at: ωc = 2π × this
  double phaseMarginDeg = 0;  // φ
  double gamma = 1;
  double t31 = 0.6;
};

// The parts and the design's time constants (t3 is 0 at order 2).
struct ChargePumpDesign {
  ChargePumpParts parts;
  double t1 = 0;
  double t2 = 0;
  double t3 = 0;
};

// The root T1 of φ = atan(γ/(ωc(T1+T3))) − atan(ωc·T1) − atan(ωc·T3) with T3 = t31·T1, to a
// relative 1e-12. The right side falls from π/2 to −π as T1 grows, so there is one root.
double thirdOrderT1(double omegaC, double phiRad, double gamma, double t31);

// The filter; a console::FatalError naming the part when there is no such filter (a square root
// of a negative number, or a C2, C3 or R3 that is not positive: too large a t31 or gamma).
ChargePumpDesign designChargePump(const ChargePumpTargets& targets);

}  // namespace loopcalc
