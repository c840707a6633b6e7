// The charge-pump sweep's rows against G(jω) from the open loop's polynomials, the one loop that
// noise and lock evaluate: the gain within a relative 1e-9, the phase (modulo 360) within 1e-7
// degrees, at every row.
#include "loopcalc/charge_pump_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace loopcalc {
namespace {

TEST(ChargePumpSweep, RowsAreTheOpenLoopPolynomials) {
  const ChargePumpParts loops[] = {
      {3, 5E-3, 50E6, 1000, 10.9426E-9, 168.761E-9, 1.41904E-9, 262.915, 1903.97},
      {2, 1E-3, 20E6, 64, 2.2E-9, 47E-9, 0, 1500, 0},
  };
  for (const ChargePumpParts& parts : loops) {
    const OpenLoop g = chargePumpOpenLoop(parts);
    ChargePumpSweep sweep(parts, 10, 1E8, 37);
    sweep.run([&](const PreciseRow& row) {
      const std::complex<double> G = g.atHz(row.freqHz);
      const double gain = std::pow(10.0, row.gainDb / 20);
      EXPECT_NEAR(gain, std::abs(G), 1e-9 * std::abs(G)) << parts.order << " " << row.freqHz;
      const double phase = std::arg(G) * 180 / std::numbers::pi;
      EXPECT_NEAR(std::remainder(row.phaseDeg - phase, 360), 0, 1e-7)
          << parts.order << " " << row.freqHz;
    });
  }
}

}  // namespace
}  // namespace loopcalc
