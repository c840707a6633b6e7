// The margins of a swept loop: found between the rows that bracket them, to a relative 1e-6 in
// frequency, and empty where the range does not bracket them; the peaking over the rows.
#include "loopcalc/margins.h"

#include <gtest/gtest.h>

#include <cmath>

namespace loopcalc {
namespace {

// The slow-VCO loop: the gain crosses 0 dB between 125.6 and 158.1 Hz (rows 4 and 5 of a sweep
// from 50 Hz at 10 per decade), the phase -180 degrees between 158.1 and 199.1 Hz (rows 5, 6).
constexpr Loop kLoop{{0.01207107f, 0.002f, 4.142135E-4f}, 1E6f, .5f, 100, 0, 1E-3f, 1E12f};

// The real step index of a frequency.
double stepAt(const SweepRange& range, float F) {
  return std::log10(double(F) / double(range.startHz)) * double(range.stepsPerDecade);
}

TEST(Margins, FoundBetweenTheBracketingRows) {
  const SweepRange range{50, 500, 10};
  const SweepResult result = sweepLoop(kLoop, range);
  const Margins& m = result.margins;
  ASSERT_TRUE(m.crossoverHz && m.phaseMarginDeg && m.phaseCrossoverHz && m.gainMarginDb);
  EXPECT_GT(*m.crossoverHz, result.rows[4].freqHz);
  EXPECT_LT(*m.crossoverHz, result.rows[5].freqHz);
  EXPECT_GT(*m.phaseCrossoverHz, result.rows[5].freqHz);
  EXPECT_LT(*m.phaseCrossoverHz, result.rows[6].freqHz);

  // A relative 1e-6 either side of each crossing lies on either side of its level.
  const auto at = [&](float F, double part) {
    return sweepRow(kLoop, range,
                    stepAt(range, F) + std::log10(1 + part) * double(range.stepsPerDecade));
  };
  EXPECT_GT(at(*m.crossoverHz, -2E-6).gainDb, 0);
  EXPECT_LT(at(*m.crossoverHz, 2E-6).gainDb, 0);
  EXPECT_GT(at(*m.phaseCrossoverHz, -2E-6).phaseDeg, -180);
  EXPECT_LT(at(*m.phaseCrossoverHz, 2E-6).phaseDeg, -180);

  const Row crossover = at(*m.crossoverHz, 0);
  EXPECT_NEAR(*m.phaseMarginDeg, 180 + crossover.phaseDeg, 1E-3);
  EXPECT_NEAR(*m.phaseMarginDeg, 5.08, 0.01);
  EXPECT_NEAR(*m.gainMarginDb, -at(*m.phaseCrossoverHz, 0).gainDb, 1E-3);
  EXPECT_NEAR(*m.gainMarginDb, 3.01, 0.01);

  // The closed loop peaks at 125.6 Hz, 18.5 dB above N, and falls 3 dB below its start between
  // rows 5 and 6.
  ASSERT_TRUE(m.bandwidth3dbHz && m.peakingDb);
  EXPECT_GT(*m.bandwidth3dbHz, result.rows[5].freqHz);
  EXPECT_LT(*m.bandwidth3dbHz, result.rows[6].freqHz);
  const double halfPower = double(result.rows[0].closedLoopDb) - kHalfPowerDb;
  EXPECT_GT(at(*m.bandwidth3dbHz, -2E-6).closedLoopDb, halfPower);
  EXPECT_LT(at(*m.bandwidth3dbHz, 2E-6).closedLoopDb, halfPower);
  EXPECT_NEAR(*m.peakingDb, result.rows[4].closedLoopDb - 40, 1E-3);
  EXPECT_NEAR(*m.peakingDb, 18.52, 0.01);
}

TEST(Margins, EmptyWhereTheRangeDoesNotBracketThem) {
  struct Case {
    SweepRange range;
    bool crossover, phaseCrossover, bandwidth;
  };
  const Case cases[] = {
      {{50, 90, 10}, false, false, false},    // gain above 0 dB, phase above -180 degrees
      {{135, 200, 20}, false, true, true},    // past the crossover, across the phase crossover
      {{170, 500, 10}, false, false, true},   // past both, the closed loop falling
      {{100, 100, 10}, false, false, false},  // one row brackets nothing
  };
  for (const Case& c : cases) {
    const Margins m = sweepLoop(kLoop, c.range).margins;
    EXPECT_EQ(m.crossoverHz.has_value(), c.crossover) << c.range.startHz;
    EXPECT_EQ(m.phaseMarginDeg.has_value(), c.crossover) << c.range.startHz;
    EXPECT_EQ(m.phaseCrossoverHz.has_value(), c.phaseCrossover) << c.range.startHz;
    EXPECT_EQ(m.gainMarginDb.has_value(), c.phaseCrossover) << c.range.startHz;
    EXPECT_EQ(m.bandwidth3dbHz.has_value(), c.bandwidth) << c.range.startHz;
  }
}

}  // namespace
}  // namespace loopcalc
