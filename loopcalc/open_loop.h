// The open loop G(s) of both loops as one rational function: numerator and denominator
// polynomials in s with double coefficients, built once from a loop's values and evaluated at
// s = jω by the charge-pump sweep, the noise and the lock-time analyses.
#pragma once

#include <complex>
#include <vector>

#include "loopcalc/sweep_row.h"

namespace loopcalc {

// Real coefficients, the constant term first.
struct Polynomial {
  std::vector<double> coefficients;

  std::complex<double> at(std::complex<double> s) const;  // Horner's rule
  int degree() const;  // of the highest non-zero coefficient; -1 for the zero polynomial
};

Polynomial operator+(const Polynomial& a, const Polynomial& b);
Polynomial operator*(const Polynomial& a, const Polynomial& b);
Polynomial operator*(double factor, const Polynomial& p);

struct OpenLoop {
  Polynomial numerator;
  Polynomial denominator;

  std::complex<double> at(std::complex<double> s) const;
  std::complex<double> atHz(double hz) const;  // at s = j·2π·hz
};

// The active loop, its floats widened: K1·K2·(1 + s(T2+T3)) /
// (N·T1·s·(T1/A0 + s(1 + sT3)(1 + sT4) + s⁴·T3·T4·T0/A0)).
OpenLoop activeOpenLoop(const Loop& loop);

// The active loop as its design takes it, with no op amp or VCO response:
// K1·K2·(1 + s(T2+T3)) / (N·T1·s²·(1 + sT3)), every value in double.
OpenLoop idealActiveOpenLoop(const TimeConstants& filter, double K1, double K2, double N);
OpenLoop idealActiveOpenLoop(double T1, double T2, double T3, double K1, double K2, double N);

// A charge-pump loop with its passive filter: the pump current Kφ in amperes, Kvco in Hz per
// volt, the divide ratio and the parts. Order 2: C1 across the pump, R2 in series with C2;
// order 3 adds R3 in series and C3 to ground after that network (c3, r3 unused at order 2).
struct ChargePumpParts {
  int order = 3;
  double kphi = 0;
  double kvco = 0;
  double n = 0;
  double c1 = 0;
  double c2 = 0;
  double c3 = 0;
  double r2 = 0;
  double r3 = 0;
};

// Kφ·Kvco·(1 + sT2) / (N·s²·(A2·s² + A1·s + A0)) with T2 = R2·C2; order 2: A0 = C1 + C2,
// A1 = R2·C1·C2, A2 = 0; order 3: A0 = C1 + C2 + C3, A1 = C2·R2·(C1 + C3) + C3·R3·(C1 + C2),
// A2 = C1·C2·C3·R2·R3.
OpenLoop chargePumpOpenLoop(const ChargePumpParts& parts);

}  // namespace loopcalc
