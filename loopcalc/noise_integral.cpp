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

void PowerIntegral::add(double hz, double dbcHz) {
  if (started_) {
    const double low = std::max(hz_, from_), high = std::min(hz, to_);
    if (high > low) {
      sum_ += segmentPower(low, levelBetween(hz_, dbcHz_, hz, dbcHz, low), high,
                           levelBetween(hz_, dbcHz_, hz, dbcHz, high));
    }
  }
  started_ = true;
  hz_ = hz;
  dbcHz_ = dbcHz;
}

double integratedPower(const std::vector<double>& hz, const std::vector<double>& dbcHz, double from,
                       double to) {
  PowerIntegral integral(from, to);
  for (std::size_t i = 0; i < hz.size(); ++i) integral.add(hz[i], dbcHz[i]);
  return integral.power();
}

double rmsPhaseRadians(double power) {
  return std::sqrt(2 * power);
}

}  // namespace loopcalc
