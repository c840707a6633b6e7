#include "loopcalc/noise_integral.h"

#include <algorithm>
#include <cmath>

namespace loopcalc {
namespace {

// The level at f between two rows, linear in log10 f.
double levelBetween(double f1, double l1, double f2, double l2, double f) {
  if (f2 == f1) return l1;
  return l1 + (l2 - l1) * std::log(f / f1) / std::log(f2 / f1);
}

}  // namespace

double segmentPower(double f1, double l1, double f2, double l2) {
  if (!(f2 > f1)) return 0;
  // The density p1·(f/f1)^a with a = (l2 - l1) / (10·log10(f2/f1)); its integral is
  // p1·f1·((f2/f1)^(a+1) - 1)/(a+1), written with expm1 so that it goes smoothly into
  // p1·f1·ln(f2/f1) at a = -1.
  const double p1 = std::pow(10.0, l1 / 10);
  const double logRatio = std::log(f2 / f1);
  const double a = (l2 - l1) / (10 * std::log10(f2 / f1));
  const double x = (a + 1) * logRatio;
  const double growth = x == 0 ? 1 : std::expm1(x) / x;
  return p1 * f1 * logRatio * growth;
}

double integratedPower(const std::vector<double>& hz, const std::vector<double>& dbcHz, double from,
                       double to) {
  double sum = 0;
  for (std::size_t i = 0; i + 1 < hz.size(); ++i) {
    const double f1 = hz[i], f2 = hz[i + 1];
    const double low = std::max(f1, from), high = std::min(f2, to);
    if (!(high > low)) continue;
    const double l1 = dbcHz[i], l2 = dbcHz[i + 1];
    sum += segmentPower(low, levelBetween(f1, l1, f2, l2, low), high,
                        levelBetween(f1, l1, f2, l2, high));
  }
  return sum;
}

double rmsPhaseRadians(double power) {
  return std::sqrt(2 * power);
}

}  // namespace loopcalc
