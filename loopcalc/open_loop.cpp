/*
 * Builds the open-loop transfer functions of the active and charge pump loops as a numerator and a
 * denominator polynomial in s, and evaluates them. Coefficients are stored lowest power first, so
 * the index is the power of s; the builders and the operators both depend on that.
 */
#include "loopcalc/open_loop.h"

#include <algorithm>

#include "console/model/checked_math.h"
#include "loopcalc/constants.h"

namespace loopcalc {

// Horner's scheme from the highest power down: for {1, 2, 3} at s = 2 the sum goes 3, 8, 17. No
// coefficients give 0.
std::complex<double> Polynomial::at(std::complex<double> s) const {
  std::complex<double> sum = 0;
  for (auto c = coefficients.rbegin(); c != coefficients.rend(); ++c) sum = sum * s + *c;
  return sum;
}

// Zero coefficients at the top do not count; a polynomial that is empty or all zero has degree -1.
int Polynomial::degree() const {
  for (std::size_t i = coefficients.size(); i-- > 0;) {
    if (coefficients[i] != 0) return static_cast<int>(i);
  }
  return -1;
}

Polynomial operator+(const Polynomial& a, const Polynomial& b) {
  Polynomial sum{std::vector<double>(std::max(a.coefficients.size(), b.coefficients.size()))};
  for (std::size_t i = 0; i < a.coefficients.size(); ++i) sum.coefficients[i] += a.coefficients[i];
  for (std::size_t i = 0; i < b.coefficients.size(); ++i) sum.coefficients[i] += b.coefficients[i];
  return sum;
}

Polynomial operator*(const Polynomial& a, const Polynomial& b) {
  // Without this return, two empty factors would make the size below wrap around.
  if (a.coefficients.empty() || b.coefficients.empty()) return {};
  Polynomial product{std::vector<double>(a.coefficients.size() + b.coefficients.size() - 1)};
  for (std::size_t i = 0; i < a.coefficients.size(); ++i) {
    for (std::size_t j = 0; j < b.coefficients.size(); ++j) {
      product.coefficients[i + j] += a.coefficients[i] * b.coefficients[j];
    }
  }
  return product;
}

Polynomial operator*(double factor, const Polynomial& p) {
  Polynomial scaled = p;
  for (double& c : scaled.coefficients) c *= factor;
  return scaled;
}

std::complex<double> OpenLoop::at(std::complex<double> s) const {
  return numerator.at(s) / denominator.at(s);
}

std::complex<double> OpenLoop::atHz(double hz) const {
  // On the imaginary axis, s = j·2π·f.
  return at({0, kTwoPi * hz});
}

OpenLoop activeOpenLoop(const Loop& loop) {
  using console::wide;
  const double T1 = wide(loop.filter.T1), T2 = wide(loop.filter.T2), T3 = wide(loop.filter.T3);
  const double K1 = wide(loop.vcoGain), K2 = wide(loop.detectorGain), N = wide(loop.divideRatio);
  const double T0 = wide(loop.opAmpResponse), T4 = wide(loop.vcoResponse);
  const double A0 = wide(loop.opAmpGain);
  const Polynomial s{{0, 1}};
  // T1/A0 + s(1 + sT3)(1 + sT4) + s⁴·T3·T4·T0/A0
  const Polynomial opAmp = Polynomial{{T1 / A0}} + s * Polynomial{{1, T3}} * Polynomial{{1, T4}} +
                           Polynomial{{0, 0, 0, 0, T3 * T4 * T0 / A0}};
  return {K1 * K2 * Polynomial{{1, T2 + T3}}, (N * T1) * (s * opAmp)};
}

OpenLoop idealActiveOpenLoop(const TimeConstants& filter, double K1, double K2, double N) {
  using console::wide;
  return idealActiveOpenLoop(wide(filter.T1), wide(filter.T2), wide(filter.T3), K1, K2, N);
}

// The denominator N·T1·s²(1 + sT3) is what activeOpenLoop's becomes with T4 = 0 as A0 grows
// without bound.
OpenLoop idealActiveOpenLoop(double T1, double T2, double T3, double K1, double K2, double N) {
  return {K1 * K2 * Polynomial{{1, T2 + T3}},
          (N * T1) * (Polynomial{{0, 0, 1}} * Polynomial{{1, T3}})};
}

OpenLoop chargePumpOpenLoop(const ChargePumpParts& p) {
  const double T2 = p.r2 * p.c2;
  Polynomial filter;  // A0 + A1·s + A2·s²
  // Any order other than 2 takes the formula with r3 and c3; with c3 = 0 that one reduces to this.
  if (p.order == 2) {
    filter = {{p.c1 + p.c2, p.r2 * p.c1 * p.c2}};
  } else {
    filter = {{p.c1 + p.c2 + p.c3, p.c2 * p.r2 * (p.c1 + p.c3) + p.c3 * p.r3 * (p.c1 + p.c2),
               p.c1 * p.c2 * p.c3 * p.r2 * p.r3}};
  }
  return {(p.kphi * p.kvco) * Polynomial{{1, T2}}, p.n * (Polynomial{{0, 0, 1}} * filter)};
}

}  // namespace loopcalc
