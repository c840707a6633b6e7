#include "loopcalc/step_response.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "console/model/errors.h"
#include "console/model/shortest.h"
#include "loopcalc/polynomial_roots.h"

namespace loopcalc {
namespace {

using Complex = std::complex<double>;
using Series = std::vector<Complex>;  // Taylor coefficients about a pole, the constant first

// A pole of the closed loop with its multiplicity.
struct Pole {
  Complex at;
  int multiplicity = 1;
};

Polynomial scaled(const Polynomial& p, double scale) {
  Polynomial out = p;
  double power = 1;
  for (double& c : out.coefficients) {
    c *= power;
    power *= scale;
  }
  return out;
}

// Roots closer than kRepeatedPole merged into one pole at their mean.
std::vector<Pole> repeatedPoles(const std::vector<Complex>& roots) {
  std::vector<Pole> poles;
  std::vector<bool> taken(roots.size(), false);
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (taken[i]) continue;
    Complex sum = roots[i];
    int count = 1;
    for (std::size_t j = i + 1; j < roots.size(); ++j) {
      if (taken[j]) continue;
      if (std::abs(roots[j] - roots[i]) <=
          kRepeatedPole * std::max(std::abs(roots[i]), std::abs(roots[j]))) {
        taken[j] = true;
        sum += roots[j];
        ++count;
      }
    }
    poles.push_back({sum / static_cast<double>(count), count});
  }
  return poles;
}

Series product(const Series& a, const Series& b) {
  Series out(a.size(), 0.0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; i + j < out.size(); ++j) out[i + j] += a[i] * b[j];
  }
  return out;
}

// The first `order` Taylor coefficients of p about z, by repeated synthetic division by (x - z).
Series taylor(const Polynomial& p, Complex z, std::size_t order) {
  std::vector<Complex> rest(p.coefficients.begin(), p.coefficients.end());
  Series out;
  for (std::size_t k = 0; k < order; ++k) {
    if (rest.empty()) {
      out.push_back(0.0);
      continue;
    }
    // The quotient's coefficients take the places of the dividend's, one lower; the top place
    // falls away.
    Complex carry = 0;
    for (std::size_t i = rest.size(); i-- > 0;) {
      const Complex here = rest[i];
      rest[i] = carry;
      carry = carry * z + here;
    }
    out.push_back(carry);  // the remainder: the value of the current quotient at z
    rest.pop_back();
  }
  return out;
}

// 1/(x - other) about z, to `order` terms: Σ (-1)^i h^i / d^(i+1) with d = z - other.
Series reciprocal(Complex z, Complex other, std::size_t order) {
  const Complex d = z - other;
  Series out;
  Complex term = 1.0 / d;
  for (std::size_t i = 0; i < order; ++i) {
    out.push_back(term);
    term *= -1.0 / d;
  }
  return out;
}

std::string poleText(Complex p) {
  std::string text = console::shortest(p.real());
  if (p.imag() != 0) {
    text += (p.imag() < 0 ? " - " : " + ") + console::shortest(std::abs(p.imag())) + "j";
  }
  return text;
}

}  // namespace

double FrequencyError::at(double t) const {
  double sum = 0;
  for (const ResponseTerm& term : terms) {
    sum += (term.coefficient * std::pow(t, term.power) * std::exp(term.pole * t)).real();
  }
  return sum;
}

double FrequencyError::bound(double t) const {
  double sum = 0;
  for (const ResponseTerm& term : terms) {
    sum += std::abs(term.coefficient) * std::pow(t, term.power) * std::exp(term.pole.real() * t);
  }
  return sum;
}

double crossoverRadPerS(const OpenLoop& g) {
  // |G| falls through 1 between two points of a scan over 1E-3 to 1E13 rad/s, a tenth of a
  // decade apart; the crossing is bisected in log ω.
  const auto above = [&g](double logW) { return std::abs(g.at({0, std::pow(10.0, logW)})) > 1; };
  for (double logW = -3; logW < 13; logW += 0.1) {
    if (above(logW) && !above(logW + 0.1)) {
      double low = logW, high = logW + 0.1;
      for (int i = 0; i < 40; ++i) {
        const double middle = (low + high) / 2;
        (above(middle) ? low : high) = middle;
      }
      return std::pow(10.0, (low + high) / 2);
    }
  }
  const Polynomial closed = g.numerator + g.denominator;
  const int n = closed.degree();
  const double c0 = std::abs(closed.coefficients.front());
  const double cn = std::abs(closed.coefficients[static_cast<std::size_t>(n)]);
  return n > 0 && c0 > 0 ? std::pow(c0 / cn, 1.0 / n) : 1;
}

FrequencyError frequencyError(const OpenLoop& g, double stepHz, double leaveOutBelow) {
  // E(s) = step·D/(s·(D + N)); the s divides out of D when the loop has an integrator.
  Polynomial top = stepHz * g.denominator;
  Polynomial bottom = g.numerator + g.denominator;
  if (!top.coefficients.empty() && top.coefficients.front() == 0) {
    top.coefficients.erase(top.coefficients.begin());
  } else {
    bottom = Polynomial{{0, 1}} * bottom;
  }
  bottom.coefficients.resize(static_cast<std::size_t>(std::max(bottom.degree(), 0)) + 1);
  // In z = s/ωc the roots lie near 1; both sides share one factor, so that E keeps its value.
  const double wc = crossoverRadPerS(g);
  Polynomial zTop = scaled(top, wc), zBottom = scaled(bottom, wc);
  double largest = 0;
  for (double c : zBottom.coefficients) largest = std::max(largest, std::abs(c));
  zTop = (1 / largest) * zTop;
  zBottom = (1 / largest) * zBottom;
  const std::vector<Pole> poles = repeatedPoles(polynomialRoots(zBottom));
  for (const Pole& pole : poles) {
    if (pole.at.real() >= 0) {
      throw console::FatalError{"the closed loop has a pole at " + poleText(pole.at * wc) +
                                " rad/s, on or right of the imaginary axis: it never locks"};
    }
  }
  const double lead = zBottom.coefficients.back();
  FrequencyError error;
  for (const Pole& pole : poles) {
    const auto m = static_cast<std::size_t>(pole.multiplicity);
    // (z - pole)^m·E(z) about the pole: the top over the lead and the other poles' factors.
    Series series = taylor(zTop, pole.at, m);
    for (Complex& c : series) c /= lead;
    for (const Pole& other : poles) {
      if (&other == &pole) continue;
      const Series factor = reciprocal(pole.at, other.at, m);
      for (int k = 0; k < other.multiplicity; ++k) series = product(series, factor);
    }
    // The term c_k/(z - pole)^k is c_k·ωc^k/(s - p)^k, whose transform is
    // c_k·ωc^k·t^(k-1)/(k-1)!·e^(p·t).
    double factorial = 1;
    for (std::size_t k = 1; k <= m; ++k) {
      if (k > 1) factorial *= static_cast<double>(k - 1);
      const Complex c = series[m - k] * std::pow(wc, static_cast<double>(k)) / factorial;
      if (std::abs(c) < leaveOutBelow) continue;
      error.terms.push_back({pole.at * wc, static_cast<int>(k - 1), c});
    }
  }
  return error;
}

}  // namespace loopcalc
