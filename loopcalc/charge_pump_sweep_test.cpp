// The charge-pump sweep: its rows against the loop (the open loop's polynomials that noise and lock
// evaluate too: the gain within a relative 1e-9, the phase modulo 360 within 1e-7 degrees), its
// row count at the end of the range, and its margins between the rows that bracket them, to a
// relative 1e-12.
#include "loopcalc/charge_pump_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace loopcalc {
namespace {

// The worked third-order design.
constexpr ChargePumpParts kWorked{3,          5E-3,       50E6,    1000,   10.9426E-9,
                                  168.761E-9, 1.41904E-9, 262.915, 1903.97};

TEST(ChargePumpSweep, RowCountsAtTheEndOfTheRange) {
  struct Case {
    double from, to, perDecade;
    std::int64_t rows;
  };
  const Case cases[] = {
      {100, 1E6, 10, 41},
      {100, 1E6 * (1 - 1E-10), 10, 41},  // within 1e-9 of a step
      {100, 1E6 * (1 - 1E-8), 10, 40},
      {250, 250, 5, 1},
      {1, 50, 3, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chargePumpRows(c.from, c.to, c.perDecade), c.rows) << c.to;
  }
}

TEST(ChargePumpSweep, RowsAreTheLoop) {
  ChargePumpSweep sweep(kWorked, 100, 1E6, 5);
  const OpenLoop g = chargePumpOpenLoop(kWorked);
  double previousPhase = 0;
  bool first = true;
  sweep.run([&](const PreciseRow& row) {
    const std::complex<double> G = g.atHz(row.freqHz);
    EXPECT_NEAR(row.gainDb, 20 * std::log10(std::abs(G)), 1E-9);
    EXPECT_NEAR(std::remainder(row.phaseDeg - std::arg(G) * 180 / std::numbers::pi, 360), 0, 1E-9);
    EXPECT_NEAR(row.errorDb, -20 * std::log10(std::abs(1.0 + G)), 1E-9);
    EXPECT_NEAR(row.closedLoopDb, 20 * std::log10(1000 * std::abs(G / (1.0 + G))), 1E-9);
    // The third-order loop's phase goes on below -180 degrees without a jump.
    if (!first) {
      EXPECT_LT(std::fabs(row.phaseDeg - previousPhase), 30) << row.freqHz;
    }
    previousPhase = row.phaseDeg;
    first = false;
  });
  EXPECT_LT(previousPhase, -200);
}

TEST(ChargePumpSweep, MarginsBetweenTheBracketingRows) {
  ChargePumpSweep sweep(kWorked, 100, 1E6, 3);
  sweep.run([](const PreciseRow&) {});
  const PreciseMargins& m = sweep.margins();
  ASSERT_TRUE(m.crossoverHz && m.phaseCrossoverHz && m.bandwidth3dbHz && m.peakingDb);
  const OpenLoop g = chargePumpOpenLoop(kWorked);
  const auto phase = [&](double hz) { return std::arg(g.atHz(hz)) * 180 / std::numbers::pi; };
  EXPECT_NEAR(*m.crossoverHz / 1E4, 1, 1E-5);
  EXPECT_NEAR(*m.phaseMarginDeg, 50, 1E-3);
  // A relative 2e-12 either side of each crossing lies on either side of its level.
  for (double part : {-2E-12, 2E-12}) {
    EXPECT_EQ(std::abs(g.atHz(*m.crossoverHz * (1 + part))) < 1, part > 0);
    // Past -180 degrees the principal angle jumps to +180: the sign tells the side.
    EXPECT_EQ(phase(*m.phaseCrossoverHz * (1 + part)) > 0, part > 0);
  }
  EXPECT_NEAR(*m.gainMarginDb, -20 * std::log10(std::abs(g.atHz(*m.phaseCrossoverHz))), 1E-9);
  const auto closed = [&](double hz) {
    const std::complex<double> G = g.atHz(hz);
    return 20 * std::log10(std::abs(G / (1.0 + G)));
  };
  EXPECT_NEAR(closed(*m.bandwidth3dbHz) - closed(100), -kHalfPowerDb, 1E-9);
  EXPECT_GT(*m.bandwidth3dbHz, *m.crossoverHz);
  EXPECT_GT(*m.peakingDb, 0);
}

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
