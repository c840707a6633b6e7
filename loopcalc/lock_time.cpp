#include "loopcalc/lock_time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace loopcalc {
namespace {

// The most samples of the scan; the period rule needs far fewer for any loop with its ringing
// inside a few thousand periods of its settling.
constexpr double kMostSamples = 2e7;

}  // namespace

double boundedAfter(const FrequencyError& error, double tolerance) {
  // Each term t^k·e^(σt) falls from t = k/|σ| on; beyond the last of those the bound falls too,
  // so the first time past them with the bound below the tolerance is the answer.
  double falling = 0, slowest = 0;
  for (const ResponseTerm& term : error.terms) {
    const double decay = -term.pole.real();
    falling = std::max(falling, term.power / decay);
    slowest = std::max(slowest, 1 / decay);
  }
  if (error.terms.empty()) return 0;
  double low = falling, high = falling + slowest;
  while (error.bound(high) >= tolerance) {
    low = high;
    high += 2 * (high - falling);
  }
  if (error.bound(low) < tolerance) return low;
  for (int i = 0; i < 100 && high - low > 1e-12 * high; ++i) {
    const double middle = (low + high) / 2;
    (error.bound(middle) < tolerance ? high : low) = middle;
  }
  return high;
}

double lockTime(const FrequencyError& error, double tolerance) {
  const double end = boundedAfter(error, tolerance);
  if (end <= 0) return 0;
  double step = end / 10000;
  for (const ResponseTerm& term : error.terms) {
    const double ring = std::abs(term.pole.imag());
    if (ring > 0) step = std::min(step, 2 * std::numbers::pi / ring / 20);
  }
  step = std::max(step, end / kMostSamples);
  const auto outside = [&](double t) { return std::abs(error.at(t)) >= tolerance; };
  // Backwards from the end, where the error is inside, to the last sample outside.
  const auto samples = static_cast<long>(std::ceil(end / step));
  double inside = end;
  for (long i = samples - 1; i >= 0; --i) {
    const double t = static_cast<double>(i) * step;
    if (outside(t)) {
      double low = t, high = inside;
      while (high - low > 1e-9 * high) {
        const double middle = (low + high) / 2;
        (outside(middle) ? low : high) = middle;
      }
      return (low + high) / 2;
    }
    inside = t;
  }
  return 0;
}

}  // namespace loopcalc
