/*
 * Converts an open loop's complex gain to degrees and decibels, and finds the gain crossover by
 * widening a bracket around a guess, then bisecting it on a logarithmic frequency scale.
 */
#include "loopcalc/loop_response.h"

#include <cmath>
#include <numbers>

namespace loopcalc {
namespace {

constexpr double kRelativeTolerance = 1e-12;
// How far outward from the first guess the bracket is looked for: a factor 2 per step, 2^200.
constexpr int kMostWidenings = 200;

}  // namespace

double loopPhaseDeg(std::complex<double> g) {
  const double degrees = std::arg(g) * 180 / std::numbers::pi;
  // std::arg gives -180 to 180, so 170 degrees becomes -190.
  return degrees > 0 ? degrees - 360 : degrees;
}

double loopGainDb(std::complex<double> g) {
  return 20 * std::log10(std::abs(g));
}

std::optional<Crossover> exactCrossover(const OpenLoop& loop, double nearHz) {
  const auto above = [&loop](double hz) { return std::abs(loop.atHz(hz)) >= 1; };
  double low = nearHz, high = nearHz;
  // Both searches share this count. nearHz must be above 0, since halving or doubling 0 never
  // moves it.
  int widenings = 0;
  while (!above(low) && widenings++ < kMostWidenings) low /= 2;
  while (above(high) && widenings++ < kMostWidenings) high *= 2;
  if (!above(low) || above(high)) return std::nullopt;
  while (high - low > kRelativeTolerance * low) {
    const double middle = std::sqrt(low * high);
    if (middle <= low || middle >= high) break;
    (above(middle) ? low : high) = middle;
  }
  const double hz = std::sqrt(low * high);
  return Crossover{hz, 180 + loopPhaseDeg(loop.atHz(hz))};
}

}  // namespace loopcalc
