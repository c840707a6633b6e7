// The sweep's phase runs on without a jump where the denominator term's X turns from negative to
// positive: every column against a direct complex evaluation of the loop, a row exactly at X = 0,
// and the neighbouring rows of a sweep across the crossing.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "console/model/checked_math.h"
#include "loopcalc/margins.h"
#include "loopcalc/sweep.h"
#include "loopcalc/test_support.h"

namespace loopcalc {
namespace {

using console::wide;

struct Case {
  float T1, T2, T3, K1, K2, N, T0, T4, A0;
};

// A slow VCO puts the crossing at 1/sqrt(T3 T4), about 247 Hz.
constexpr Case kSlowVco{0.01207107f, 0.002f, 4.142135E-4f, 1E6f, .5f, 100, 0, 1E-3f, 1E12f};

State loopState(const Case& c) {
  State s;
  s.loop = {{c.T1, c.T2, c.T3}, c.K1, c.K2, c.N, c.T0, c.T4, c.A0};
  s.range.ln10 = 2.302585093;
  return s;
}

// The rows of a sweep, as the screen computes them.
std::vector<Row> sweepRows(const Case& c, float B1, float B2, float S1) {
  State s = loopState(c);
  s.range.startHz = B1;
  s.range.stopHz = B2;
  s.range.stepsPerDecade = S1;
  return sweepLoop(s.loop, s.range).rows;
}

// The loop evaluated directly: K1 K2 (1 + s (T2 + T3)) / (N s^2 T1 (1 + s T3)(1 + s T4)),
// s = j 2 pi F.
void expectDirect(const Case& c, const Row& row) {
  using C = std::complex<double>;
  const C s(0, 2 * std::numbers::pi * wide(row.freqHz));
  const C G = wide(c.K1) * wide(c.K2) * (1.0 + s * (wide(c.T2) + wide(c.T3))) /
              (wide(c.N) * s * s * wide(c.T1) * (1.0 + s * wide(c.T3)) * (1.0 + s * wide(c.T4)));
  const auto dB = [](double value) { return 20 * std::log10(value); };
  EXPECT_NEAR(row.gainDb, dB(std::abs(G)), 0.01) << row.freqHz;
  EXPECT_NEAR(row.errorDb, dB(1 / std::abs(1.0 + G)), 0.01) << row.freqHz;
  EXPECT_NEAR(row.closedLoopDb, dB(wide(c.N) * std::abs(G) / std::abs(1.0 + G)), 0.01)
      << row.freqHz;
  const double turn =
      std::remainder(wide(row.phaseDeg) - std::arg(G) * 180 / std::numbers::pi, 360);
  EXPECT_NEAR(turn, 0, 0.01) << row.freqHz << " " << row.phaseDeg;
}

TEST(Phase, EveryColumnAgreesWithTheLoopAcrossTheCrossing) {
  const std::vector<Row> rows = sweepRows(kSlowVco, 50, 500, 10);
  ASSERT_EQ(rows.size(), 11u);
  for (const Row& row : rows) expectDirect(kSlowVco, row);
  // At 250.6 Hz the phase goes on below -180 degrees, where it used to jump to a positive angle.
  EXPECT_NEAR(rows[7].freqHz, 250.5936, 1E-3);
  EXPECT_NEAR(rows[7].phaseDeg, -195.43, 0.05);
}

TEST(Phase, RowExactlyAtXZero) {
  // T3 = T4 = 2^-10 and W = 1024 make W W T3 T4 exactly 1: X is 0 and Y negative.
  Case c = kSlowVco;
  c.T3 = c.T4 = 1.0f / 1024;
  const auto W = [](float F) { return console::storeReal(wide(6.2832f) * wide(F)); };
  float F = console::storeReal(1024 / wide(6.2832f));
  while (W(F) > 1024) F = std::nextafter(F, 0.0f);
  while (W(F) < 1024) F = std::nextafter(F, 2000.0f);
  ASSERT_EQ(W(F), 1024.0f);
  const std::vector<Row> rows = sweepRows(c, F, F, 1);
  ASSERT_EQ(rows.size(), 1u);
  expectDirect(c, rows[0]);
  // Just below and just above the crossing the phase is within a degree of it.
  for (float near : {F * 0.999f, F * 1.001f}) {
    const std::vector<Row> beside = sweepRows(c, near, near, 1);
    EXPECT_NEAR(beside[0].phaseDeg, rows[0].phaseDeg, 1) << near;
  }
}

TEST(Phase, NeighbouringRowsStayClose) {
  const std::vector<Row> rows = sweepRows(kSlowVco, 10, 10000, 40);
  ASSERT_EQ(rows.size(), 121u);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_LT(std::fabs(rows[i].phaseDeg - rows[i - 1].phaseDeg), 10) << rows[i].freqHz;
  }
}

}  // namespace
}  // namespace loopcalc
