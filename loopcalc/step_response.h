// The frequency error of a loop after a step of its output frequency at t = 0 (a change of N in
// the linear loop): e(t) = step·(1 - y(t)), y the step response of the closed loop G/(1+G). It is
// found exactly, from the partial fractions of E(s) = step·D(s)/(s·(D(s) + N(s))) for
// G = N/D: a sum of terms c·t^k·e^(p·t) over the closed loop's poles p, a pole of multiplicity m
// giving the powers 0 to m-1.
#pragma once

#include <complex>
#include <vector>

#include "loopcalc/open_loop.h"

namespace loopcalc {

// coefficient·t^power·e^(pole·t); a complex pole and its conjugate are both terms.
struct ResponseTerm {
  std::complex<double> pole;  // rad/s
  int power = 0;
  std::complex<double> coefficient;  // Hz per second^power
};

struct FrequencyError {
  std::vector<ResponseTerm> terms;

  double at(double t) const;  // Hz
  // Σ |coefficient|·t^power·e^(Re(pole)·t): no later |e| can exceed it.
  double bound(double t) const;
};

// Poles closer than this (relative to their size) are one repeated pole.
inline constexpr double kRepeatedPole = 1e-8;

// The frequency error of the loop g after a step of stepHz, without the terms whose coefficient
// is below leaveOutBelow (Hz). The poles are the roots of D + N, found with s scaled by the loop's
// crossover and polished. FatalError naming the pole when one lies on or right of the imaginary
// axis: such a loop never locks.
FrequencyError frequencyError(const OpenLoop& g, double stepHz, double leaveOutBelow);

// The angular frequency (rad/s) where |G(jω)| = 1, the scale of the loop's roots; when the gain
// crosses 1 nowhere, the geometric mean of the closed loop's root sizes.
double crossoverRadPerS(const OpenLoop& g);

}  // namespace loopcalc
