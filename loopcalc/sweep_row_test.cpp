// The arithmetic of one sweep row: the worked example at 1000 Hz, every column against the loop's
// formula, and the polar and rectangular conversions.
#include "loopcalc/sweep_row.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "loopcalc/open_loop.h"
#include "loopcalc/test_support.h"

namespace loopcalc {
namespace {

TEST(SweepRow, GainPhaseErrorAndClosedLoopAtOneKilohertz) {
  const Row s = sweepRow(testing::kExampleLoop, {100, 10000, 5}, 5);
  EXPECT_FLOAT_EQ(s.freqHz, 1000);
  // The design's crossover: 0 dB and 45 degrees of phase margin at W0.
  EXPECT_NEAR(s.gainDb, -2.433E-05, 2E-6);
  EXPECT_NEAR(s.phaseDeg, -135.0003, 2E-4);
  EXPECT_NEAR(s.errorDb, 2.32266, 2E-5);
  EXPECT_NEAR(s.closedLoopDb, 42.32268, 2E-5);
}

// Every column of the rows against the loop's formula evaluated directly in double, on both sides
// of the denominator term's X = 0 (at the angular frequency 1/sqrt(T3 T4)).
TEST(SweepRow, EveryColumnIsTheLoopFormula) {
  struct Case {
    const char* what;
    Loop loop;
    SweepRange range;
  };
  const Loop example = testing::kExampleLoop;
  const Loop slowVco{{0.01207107f, 0.002f, 4.142135E-4f}, 1E6f, .5f, 100, 0, 1E-3f, 1E12f};
  const Case cases[] = {
      {"worked example, X < 0", example, {100, 10000, 5}},
      {"worked example, X >= 0", example, {1E6f, 1E8f, 3}},
      {"slow VCO across X = 0", slowVco, {50, 500, 10}},
  };
  for (const Case& c : cases) {
    const OpenLoop g = activeOpenLoop(c.loop);
    forEachStep(lastStep(c.range), [&](float I) {
      const Row row = sweepRow(c.loop, c.range, I);
      const std::complex<double> G = g.atHz(row.freqHz);
      const auto dB = [](double value) { return 20 * std::log10(value); };
      const auto near = [](double got, double want) {
        return std::fabs(got - want) <= 2E-6 * std::fabs(want) + 2E-4;
      };
      const double phase = std::arg(G) * 180 / std::numbers::pi;
      EXPECT_TRUE(near(row.gainDb, dB(std::abs(G))))
          << c.what << " " << row.freqHz << " " << row.gainDb;
      // The phase modulo 360 degrees.
      const double turn = std::remainder(double(row.phaseDeg) - phase, 360);
      EXPECT_TRUE(near(phase + turn, phase)) << c.what << " " << row.freqHz << " " << row.phaseDeg;
      EXPECT_TRUE(near(row.errorDb, dB(1 / std::abs(1.0 + G)))) << c.what << " " << row.freqHz;
      EXPECT_TRUE(near(row.closedLoopDb, dB(double(c.loop.divideRatio) * std::abs(G / (1.0 + G)))))
          << c.what << " " << row.freqHz;
    });
  }
}

TEST(Polar, SpecialCasesAndThePrincipalValue) {
  struct Case {
    float X, Y, ANG, MAG;
  };
  const Case cases[] = {
      {0, 0, 0, 0},
      {0, -2, -90, 2},
      {0, 3, 90, 3},
      {-4, 0, 180, 4},
      {5, 0, 0, 5},
      {3, 4, 53.1301f, 5},
      {-3, -4, 53.1301f, 5},  // no correction by 180
                              // degrees for a negative
                              // X
      {-3, 4, -53.1301f, 5},
  };
  for (const Case& c : cases) {
    const Polar s = polar(c.X, c.Y);
    EXPECT_NEAR(s.ANG, c.ANG, 1E-3) << c.X << " " << c.Y;
    EXPECT_EQ(s.MAG, c.MAG) << c.X << " " << c.Y;
  }
}

TEST(Rectangular, FromDegreesAndMagnitude) {
  const Rectangular s = rectangular(-90, 2);
  EXPECT_NEAR(s.GR, 0, 1E-5);
  EXPECT_FLOAT_EQ(s.GI, -2);
}

}  // namespace
}  // namespace loopcalc
