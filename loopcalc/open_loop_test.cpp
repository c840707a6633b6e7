// The open loop's polynomials against the loops written out directly: the active loop's formula,
// and the charge-pump loops from the impedances of their filter parts.
#include "loopcalc/open_loop.h"

#include <gtest/gtest.h>

#include <complex>
#include <numbers>

namespace loopcalc {
namespace {

using Complex = std::complex<double>;

void expectClose(Complex got, Complex want) {
  EXPECT_LE(std::abs(got - want), 1e-12 * std::abs(want)) << got << " vs " << want;
}

TEST(Polynomial, ArithmeticAndEvaluation) {
  const Polynomial p{{1, 2}};     // 1 + 2s
  const Polynomial q{{0, 0, 3}};  // 3s²
  EXPECT_EQ((p * q).coefficients, (std::vector<double>{0, 0, 3, 6}));
  EXPECT_EQ((p + q).coefficients, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ((2.0 * p).coefficients, (std::vector<double>{2, 4}));
  EXPECT_EQ((p * q).degree(), 3);
  EXPECT_EQ((Polynomial{{0, 0}}.degree()), -1);
  expectClose((p * q).at({0, 1}), Complex(-3, -6));  // 3j² + 6j³ at s = j
}

TEST(OpenLoop, ActiveLoopIsTheSweepFormula) {
  const Loop loop{
      {1.92117E-03f, 3.1831E-04f, 6.592413E-05f}, 6283185, .5f, 100, 1E-9f, 1E-9f, 1E6f};
  const OpenLoop g = activeOpenLoop(loop);
  const double T1 = loop.filter.T1, T2 = loop.filter.T2, T3 = loop.filter.T3;
  const double T0 = loop.opAmpResponse, T4 = loop.vcoResponse, A0 = loop.opAmpGain;
  for (double hz : {1.0, 100.0, 1000.0, 1E5, 1E8}) {
    const Complex s(0, 2 * std::numbers::pi * hz);
    const Complex want =
        double(loop.vcoGain) * double(loop.detectorGain) * (1.0 + s * (T2 + T3)) /
        (double(loop.divideRatio) * T1 * s *
         (T1 / A0 + s * (1.0 + s * T3) * (1.0 + s * T4) + s * s * s * s * T3 * T4 * T0 / A0));
    expectClose(g.atHz(hz), want);
  }
  // The design's crossover: about 0 dB and -135 degrees at 1000 Hz.
  EXPECT_NEAR(20 * std::log10(std::abs(g.atHz(1000))), 0, 1E-3);
  EXPECT_NEAR(std::arg(g.atHz(1000)) * 180 / std::numbers::pi, -135, 1E-3);
}

// The transimpedance of the filter, from its parts: C1 across the pump, R2 + C2 beside it, then
// (order 3) R3 in series into C3 to ground.
Complex filterImpedance(const ChargePumpParts& p, Complex s) {
  const auto parallel = [](Complex a, Complex b) { return a * b / (a + b); };
  Complex shunt = parallel(1.0 / (s * p.c1), p.r2 + 1.0 / (s * p.c2));
  if (p.order == 2) return shunt;
  const Complex c3 = 1.0 / (s * p.c3);
  return parallel(shunt, p.r3 + c3) * c3 / (p.r3 + c3);
}

TEST(OpenLoop, ChargePumpLoopsAreTheirFilters) {
  const ChargePumpParts parts[] = {
      {3, 5E-3, 50E6, 1000, 10.9426E-9, 168.761E-9, 1.41904E-9, 262.915, 1903.97},
      {2, 1E-3, 20E6, 64, 2.2E-9, 47E-9, 0, 1500, 0},
  };
  for (const ChargePumpParts& p : parts) {
    const OpenLoop g = chargePumpOpenLoop(p);
    for (double hz : {10.0, 1E3, 1E4, 1E6}) {
      const Complex s(0, 2 * std::numbers::pi * hz);
      expectClose(g.atHz(hz), p.kphi * p.kvco * filterImpedance(p, s) / (p.n * s));
    }
  }
  // The worked design crosses over at 10 kHz with a 50 degree margin.
  const OpenLoop g = chargePumpOpenLoop(parts[0]);
  EXPECT_NEAR(std::abs(g.atHz(1E4)), 1, 1E-4);
  EXPECT_NEAR(180 + std::arg(g.atHz(1E4)) * 180 / std::numbers::pi, 50, 1E-3);
}

}  // namespace
}  // namespace loopcalc
