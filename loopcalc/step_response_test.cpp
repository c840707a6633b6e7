// The exact frequency error of a step against a fine RK4 integration of the same closed loop,
// repeated poles, the lock time against an analytic response, and loops that never lock.
#include "loopcalc/step_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "console/model/errors.h"
#include "loopcalc/lock_time.h"
#include "loopcalc/polynomial_roots.h"

namespace loopcalc {
namespace {

// y(t) of G/(1+G) for a unit step at 100 moments evenly from 0 to `span`, by RK4 in steps of h
// on the closed loop's controllable canonical form.
std::vector<double> rk4StepResponse(const OpenLoop& g, double span, double longestStep) {
  const Polynomial closed = g.numerator + g.denominator;
  const auto n = static_cast<std::size_t>(closed.degree());
  const double lead = closed.coefficients[n];
  std::vector<double> a(n), b(n, 0.0);
  for (std::size_t k = 0; k < n; ++k) a[k] = closed.coefficients[k] / lead;
  for (std::size_t k = 0; k < g.numerator.coefficients.size() && k < n; ++k) {
    b[k] = g.numerator.coefficients[k] / lead;
  }
  const auto derivative = [&](const std::vector<double>& x) {
    std::vector<double> dx(n);
    for (std::size_t k = 0; k + 1 < n; ++k) dx[k] = x[k + 1];
    double last = 1;  // the unit step
    for (std::size_t k = 0; k < n; ++k) last -= a[k] * x[k];
    dx[n - 1] = last;
    return dx;
  };
  const auto plus = [n](const std::vector<double>& x, const std::vector<double>& d, double f) {
    std::vector<double> out(n);
    for (std::size_t k = 0; k < n; ++k) out[k] = x[k] + f * d[k];
    return out;
  };
  std::vector<double> x(n, 0.0), y;
  const auto stepsPerPoint = static_cast<long>(std::ceil(span / 99 / longestStep));
  const double h = span / 99 / static_cast<double>(stepsPerPoint);
  for (int point = 0; point < 100; ++point) {
    double out = 0;
    for (std::size_t k = 0; k < n; ++k) out += b[k] * x[k];
    y.push_back(out);
    for (long i = 0; i < stepsPerPoint; ++i) {
      const auto k1 = derivative(x), k2 = derivative(plus(x, k1, h / 2)),
                 k3 = derivative(plus(x, k2, h / 2)), k4 = derivative(plus(x, k3, h));
      for (std::size_t k = 0; k < n; ++k) x[k] += h / 6 * (k1[k] + 2 * k2[k] + 2 * k3[k] + k4[k]);
    }
  }
  return y;
}

TEST(StepResponse, MatchesRk4OfTheSameLoop) {
  const Loop active{{1.92117E-03f, 3.1831E-04f, 6.592413E-05f}, 6283185, .5f, 100, 0, 0, 1E6f};
  const struct Case {
    const char* name;
    OpenLoop g;
    double span;  // s
    double h;     // RK4 step
  } cases[] = {
      {"active, T0 = T4 = 0", activeOpenLoop(active), 5e-3, 2e-8},
      {"charge pump, order 3",
       chargePumpOpenLoop(
           {3, 5E-3, 50E6, 1000, 10.9426E-9, 168.761E-9, 1.41904E-9, 262.915, 1903.97}),
       1e-3, 5e-9},
      {"charge pump, order 2", chargePumpOpenLoop({2, 1E-3, 20E6, 64, 2.2E-9, 47E-9, 0, 1500, 0}),
       2e-3, 5e-9},
  };
  const double step = 1e6;
  for (const Case& c : cases) {
    const FrequencyError error = frequencyError(c.g, step, 0);
    const std::vector<double> y = rk4StepResponse(c.g, c.span, c.h);
    for (int i = 0; i < 100; ++i) {
      const double t = c.span * i / 99;
      EXPECT_NEAR(error.at(t), step * (1 - y[static_cast<std::size_t>(i)]), 1e-6 * step)
          << c.name << " at " << t;
    }
  }
}

// G = ωn²·(1 + s·2/ωn)/s²: the closed loop s² + 2ωn·s + ωn², a double pole at -ωn, whose error
// is step·(1 - ωn·t)·e^(-ωn·t).
TEST(StepResponse, CriticallyDampedLoopHasARepeatedPole) {
  const double wn = 2 * std::numbers::pi * 1e3, step = 1e6;
  const OpenLoop g{{{wn * wn, 2 * wn}}, {{0, 0, 1}}};
  const FrequencyError error = frequencyError(g, step, 0);
  bool repeated = false;
  for (const ResponseTerm& term : error.terms) repeated = repeated || term.power == 1;
  EXPECT_TRUE(repeated);
  for (const double t : {0.0, 1e-5, 1e-4, 3e-4, 1e-3, 3e-3}) {
    EXPECT_NEAR(error.at(t), step * (1 - wn * t) * std::exp(-wn * t), 1e-9 * step) << t;
  }
}

// The lock time is a crossing of the tolerance by the analytic error, after which it stays
// inside: checked on a fine grid up to where its envelope is inside too.
void expectLockTime(const OpenLoop& g, double step, double tolerance,
                    const std::function<double(double)>& analytic,
                    const std::function<double(double)>& envelope) {
  const double lock = lockTime(frequencyError(g, step, 1e-6 * tolerance), tolerance);
  EXPECT_NEAR(std::abs(analytic(lock)), tolerance, 1e-6 * tolerance);
  double end = lock;
  while (envelope(end) >= tolerance) end *= 1.01;
  for (int i = 1; i <= 200000; ++i) {
    const double t = lock * (1 + 1e-8) + (end - lock) * i / 200000;
    ASSERT_LT(std::abs(analytic(t)), tolerance) << t << " after the lock time " << lock;
  }
}

TEST(LockTime, UnderdampedSecondOrderLoop) {
  // G = ωn²/(s·(s + 2ζωn)): e(t) = step·e^(-ζωn·t)·(cos ωd·t + ζ/√(1-ζ²)·sin ωd·t).
  const double wn = 2 * std::numbers::pi * 1e4, zeta = 0.3, step = 1e7;
  const double wd = wn * std::sqrt(1 - zeta * zeta), k = zeta / std::sqrt(1 - zeta * zeta);
  const OpenLoop g{{{wn * wn}}, {{0, 2 * zeta * wn, 1}}};
  for (const double tolerance : {1e3, 1e5, 3e6}) {
    expectLockTime(
        g, step, tolerance,
        [&](double t) {
          return step * std::exp(-zeta * wn * t) * (std::cos(wd * t) + k * std::sin(wd * t));
        },
        [&](double t) { return step * std::exp(-zeta * wn * t) * std::sqrt(1 + k * k); });
  }
}

TEST(LockTime, CriticallyDampedLoop) {
  const double wn = 2 * std::numbers::pi * 1e3, step = -1e6;
  const OpenLoop g{{{wn * wn, 2 * wn}}, {{0, 0, 1}}};
  for (const double tolerance : {1e2, 1e5}) {
    expectLockTime(
        g, step, tolerance, [&](double t) { return step * (1 - wn * t) * std::exp(-wn * t); },
        [&](double t) { return std::abs(step) * (1 + wn * t) * std::exp(-wn * t); });
  }
}

TEST(StepResponse, LoopWithAPoleOnOrRightOfTheAxisIsRefused) {
  const struct Case {
    OpenLoop g;
    const char* message;
  } cases[] = {
      // s² + 1E6: poles at ±1000j.
      {{{{1e6}}, {{0, 0, 1}}},
       "the closed loop has a pole at 0 + 1000j rad/s, on or right of the imaginary axis: it "
       "never locks"},
      // s³ + s² + 4: a real pole at -2 and a pair at 0.5 ± 1.3229j.
      {{{{4}}, {{0, 0, 1, 1}}}, "0.5"},
  };
  for (const Case& c : cases) {
    try {
      frequencyError(c.g, 1e6, 0);
      ADD_FAILURE() << c.message;
    } catch (const console::FatalError& fault) {
      EXPECT_NE(fault.message.find(c.message), std::string::npos) << fault.message;
    }
  }
}

TEST(PolynomialRoots, WidelySpreadRealAndComplexRoots) {
  // (s + 1E-3)(s + 1)(s² + 2s + 5)(s + 1E3): roots -1E-3, -1, -1 ± 2j, -1E3.
  const Polynomial p =
      Polynomial{{1e-3, 1}} * Polynomial{{1, 1}} * Polynomial{{5, 2, 1}} * Polynomial{{1e3, 1}};
  const std::complex<double> want[] = {-1e-3, -1.0, {-1, 2}, {-1, -2}, -1e3};
  const std::vector<std::complex<double>> roots = polynomialRoots(p);
  for (const std::complex<double> w : want) {
    double nearest = HUGE_VAL;
    for (const std::complex<double> r : roots) nearest = std::min(nearest, std::abs(r - w));
    EXPECT_LE(nearest, 1e-12 * std::abs(w)) << w;
  }
}

TEST(PolynomialRoots, RepeatedRootsComeBackEqual) {
  const Polynomial double_{{0.25, 1, 1}};                                // (s + 0.5)²
  const Polynomial triple = Polynomial{{2, 1}} * Polynomial{{4, 4, 1}};  // (s + 2)³
  const Polynomial mixed = double_ * Polynomial{{5, 2, 1}};              // and -1 ± 2j
  const struct Case {
    const Polynomial* p;
    std::complex<double> root;
    int times;
  } cases[] = {{&double_, -0.5, 2}, {&triple, -2.0, 3}, {&mixed, -0.5, 2}};
  for (const Case& c : cases) {
    const std::vector<std::complex<double>> roots = polynomialRoots(*c.p);
    std::vector<std::complex<double>> near;
    for (const std::complex<double> r : roots) {
      if (std::abs(r - c.root) < 1e-4) near.push_back(r);
    }
    ASSERT_EQ(near.size(), static_cast<std::size_t>(c.times));
    for (const std::complex<double> r : near) {
      EXPECT_EQ(r, near.front());
      EXPECT_LE(std::abs(r - c.root), 1e-12);
    }
  }
}

}  // namespace
}  // namespace loopcalc
