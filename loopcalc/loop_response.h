// The exact response of a loop given as its open loop G(s) in double precision: the phase as a
// continuous angle, and the gain crossover with its phase margin found by bisection.
#pragma once

#include <complex>
#include <optional>

#include "loopcalc/open_loop.h"

namespace loopcalc {

// The phase of G in degrees. The loops here (charge-pump loops of order 2 and 3, the ideal active
// loop) have a phase between -360 and -90 degrees at every frequency, so the principal angle is
// taken below 0: it then runs on without a jump.
double loopPhaseDeg(std::complex<double> g);

// |G| in dB.
double loopGainDb(std::complex<double> g);

struct Crossover {
  double hz = 0;
  double phaseMarginDeg = 0;  // 180 + the phase there
};

// The frequency where |G| falls through 1, to a relative 1e-12, searched outward from nearHz
// (|G| falls with frequency in these loops); empty when no such frequency is found.
std::optional<Crossover> exactCrossover(const OpenLoop& loop, double nearHz);

}  // namespace loopcalc
