// The charge-pump filter design: the time constants from the crossover and the phase margin,
// then the filter's coefficients A0, A1, A2 and from them the parts.
#include "loopcalc/charge_pump_design.h"

#include <cmath>
#include <numbers>
#include <string>

#include "console/model/errors.h"
#include "console/model/shortest.h"
#include "loopcalc/constants.h"

namespace loopcalc {
namespace {

constexpr double kRelativeTolerance = 1e-12;
constexpr int kMostHalvings = 400;
constexpr const char* kTooLarge = " (too large a t31 or gamma)";

[[noreturn]] void noSuchFilter(const std::string& why) {
  throw console::FatalError{"no such filter: " + why};
}

double rootOf(const char* part, double value) {
  if (!(value >= 0)) {
    noSuchFilter("the square root for " + std::string(part) + " is of " + console::shortest(value) +
                 kTooLarge);
  }
  return std::sqrt(value);
}

void requirePart(const char* part, double value) {
  if (!std::isfinite(value))
    noSuchFilter(std::string(part) + " is not a finite number" + kTooLarge);
  if (!(value > 0)) {
    noSuchFilter(std::string(part) + " is " + console::shortest(value) + ", not above 0" +
                 kTooLarge);
  }
}

}  // namespace

double thirdOrderT1(double omegaC, double phiRad, double gamma, double t31) {
  const auto excess = [&](double T1) {
    const double T3 = t31 * T1;
    return std::atan(gamma / (omegaC * (T1 + T3))) - std::atan(omegaC * T1) -
           std::atan(omegaC * T3) - phiRad;
  };
  // excess falls with T1: positive at low, negative at high.
  double low = 1 / omegaC, high = 1 / omegaC;
  while (excess(low) <= 0 && low > 0) low /= 2;
  while (excess(high) > 0 && std::isfinite(high)) high *= 2;
  for (int i = 0; i < kMostHalvings && high - low > kRelativeTolerance * low; ++i) {
    const double middle = low + (high - low) / 2;
    (excess(middle) > 0 ? low : high) = middle;
  }
  return low + (high - low) / 2;
}

ChargePumpDesign designChargePump(const ChargePumpTargets& in) {
  const double wc = kTwoPi * in.bandwidthHz;
  const double phi = in.phaseMarginDeg * std::numbers::pi / 180;
  const double gamma = in.gamma;
  const double gain = in.kphi * in.kvco / (in.n * wc * wc);
  ChargePumpDesign d;
  ChargePumpParts& p = d.parts;
  p.order = in.order;
  p.kphi = in.kphi;
  p.kvco = in.kvco;
  p.n = in.n;
  if (in.order == 2) {
    const double tanPhi = std::tan(phi);
    const double T1 = (rootOf("T1", (1 + gamma) * (1 + gamma) * tanPhi * tanPhi + 4 * gamma) -
                       (1 + gamma) * tanPhi) /
                      (2 * wc);
    const double T2 = gamma / (wc * wc * T1);
    const double A0 = gain * std::sqrt((1 + wc * wc * T2 * T2) / (1 + wc * wc * T1 * T1));
    p.c1 = A0 * T1 / T2;
    p.c2 = A0 - p.c1;
    requirePart("C2", p.c2);
    p.r2 = T2 / p.c2;
    requirePart("R2", p.r2);
    d.t1 = T1;
    d.t2 = T2;
    return d;
  }
  // C3 is (analytically) 0 when T3 = T1: the poles of a passive RC ladder never coincide. The
  // formulas give rounding noise of either sign there, so that case is refused by itself.
  if (in.t31 == 1) noSuchFilter("C3 is 0 with t31 = 1 (T3 = T1)");
  const double T1 = thirdOrderT1(wc, phi, gamma, in.t31);
  const double T3 = in.t31 * T1;
  const double T2 = gamma / (wc * wc * (T1 + T3));
  const double A0 = gain * std::sqrt((1 + wc * wc * T2 * T2) /
                                     ((1 + wc * wc * T1 * T1) * (1 + wc * wc * T3 * T3)));
  const double A1 = A0 * (T1 + T3);
  const double A2 = A0 * T1 * T3;
  p.c1 = A2 / (T2 * T2) * (1 + rootOf("C1", 1 + T2 / A2 * (T2 * A0 - A1)));
  requirePart("C1", p.c1);
  p.c3 = (-T2 * T2 * p.c1 * p.c1 + T2 * A1 * p.c1 - A2 * A0) / (T2 * T2 * p.c1 - A2);
  p.c2 = A0 - p.c1 - p.c3;
  requirePart("C2", p.c2);
  requirePart("C3", p.c3);
  p.r2 = T2 / p.c2;
  p.r3 = A2 / (p.c1 * p.c3 * T2);
  requirePart("R2", p.r2);
  requirePart("R3", p.r3);
  d.t1 = T1;
  d.t2 = T2;
  d.t3 = T3;
  return d;
}

}  // namespace loopcalc
