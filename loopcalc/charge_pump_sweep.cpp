/*
 * Evaluates a charge-pump loop at logarithmically spaced frequencies and finds its stability
 * margins on the way. A row is computed from a real step index, so one function serves both the
 * whole steps and the bisection between them. Rows must reach add() in rising order, since it
 * compares a row with the one kept before it, and the margins are complete only after the last
 * row.
 */
#include "loopcalc/charge_pump_sweep.h"

#include <cmath>
#include <functional>
#include <optional>

#include "loopcalc/loop_response.h"

namespace loopcalc {
namespace {

constexpr double kRelativeTolerance = 1e-12;
constexpr double kEndAllowance = 1e-9;  // the last row may lie this part above --to
constexpr int kMostHalvings = 200;

using Level = std::function<double(const PreciseRow&)>;

double frequencyAt(double fromHz, double perDecade, double i) {
  return fromHz * std::pow(10.0, i / perDecade);
}

}  // namespace

std::int64_t chargePumpRows(double fromHz, double toHz, double perDecade) {
  const double limit = toHz * (1 + kEndAllowance);
  if (fromHz > limit) return 0;
  // Whole steps that fit below the limit: from 100 to 1E6 at 10 per decade this is 40, which gives
  // 41 rows. The two loops further down correct a logarithm that rounded to the wrong side of a
  // step.
  double last = std::floor(std::log10(limit / fromHz) * perDecade);
  // Far more rows than any sweep may have; beyond 2^53 the step index would not count either.
  if (!(last < 1e15)) return INT64_MAX;
  while (last > 0 && frequencyAt(fromHz, perDecade, last) > limit) --last;
  while (frequencyAt(fromHz, perDecade, last + 1) <= limit) ++last;
  return static_cast<std::int64_t>(last) + 1;
}

ChargePumpSweep::ChargePumpSweep(const ChargePumpParts& parts, double fromHz, double toHz,
                                 double perDecade)
    : loop_(chargePumpOpenLoop(parts)),
      divideRatio_(parts.n),
      divideRatioDb_(20 * std::log10(parts.n)),
      fromHz_(fromHz),
      perDecade_(perDecade),
      rows_(chargePumpRows(fromHz, toHz, perDecade)) {}

PreciseRow ChargePumpSweep::row(double i) const {
  const double hz = frequencyAt(fromHz_, perDecade_, i);
  const std::complex<double> g = loop_.atHz(hz);
  const double onePlus = std::abs(1.0 + g);
  return {hz, loopGainDb(g), loopPhaseDeg(g), -20 * std::log10(onePlus),
          20 * std::log10(divideRatio_ * std::abs(g) / onePlus)};
}

void ChargePumpSweep::add(double i, const PreciseRow& r) {
  const auto crossing = [&](const Level& level) -> std::optional<PreciseRow> {
    if (level(r) == 0) return r;
    // A bracket needs an earlier row on the other side of the level; the very first row can count
    // only by lying exactly on it.
    if (!started_ || (level(previous_) >= 0) == (level(r) >= 0)) return std::nullopt;
    double lo = previousI_, hi = i;
    PreciseRow low = previous_, high = r;
    const bool lowSide = level(low) >= 0;
    for (int k = 0; k < kMostHalvings; ++k) {
      if (high.freqHz - low.freqHz <= kRelativeTolerance * low.freqHz) break;
      const double mid = lo + (hi - lo) / 2;
      // Ends the search when no double is left between the two indices, even if the frequency
      // tolerance is not yet met.
      if (mid <= lo || mid >= hi) break;
      const PreciseRow m = row(mid);
      if ((level(m) >= 0) == lowSide) {
        lo = mid;
        low = m;
      } else {
        hi = mid;
        high = m;
      }
    }
    return row(lo + (hi - lo) / 2);
  };
  if (!started_) startClosedLoopDb_ = r.closedLoopDb;
  if (!margins_.crossoverHz) {
    if (const auto at = crossing([](const PreciseRow& x) { return x.gainDb; })) {
      margins_.crossoverHz = at->freqHz;
      margins_.phaseMarginDeg = 180 + at->phaseDeg;
    }
  }
  if (!margins_.phaseCrossoverHz) {
    if (const auto at = crossing([](const PreciseRow& x) { return x.phaseDeg + 180; })) {
      margins_.phaseCrossoverHz = at->freqHz;
      margins_.gainMarginDb = -at->gainDb;
    }
  }
  if (started_ && !margins_.bandwidth3dbHz) {
    const double start = startClosedLoopDb_;
    const auto halfPower = [start](const PreciseRow& x) {
      return x.closedLoopDb - start + kHalfPowerDb;
    };
    if (const auto at = crossing(halfPower)) margins_.bandwidth3dbHz = at->freqHz;
  }
  // Taking N off in dB leaves |G / (1 + G)|; its peak is the largest value among the rows, not
  // refined between them.
  const double closedLoopDb = r.closedLoopDb - divideRatioDb_;
  if (!margins_.peakingDb || closedLoopDb > *margins_.peakingDb) margins_.peakingDb = closedLoopDb;
  started_ = true;
  previousI_ = i;
  previous_ = r;
}

}  // namespace loopcalc
