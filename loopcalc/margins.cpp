// The margin search: a bracket of two rows, then bisection on the real step index.
#include "loopcalc/margins.h"

#include <cmath>
#include <functional>

#include "console/model/checked_math.h"

namespace loopcalc {
namespace {

using console::storeReal;
using console::wide;

// The bisection stops when the bracket's frequencies differ by this part of the lower one.
constexpr double kRelativeTolerance = 1e-6;
// Enough halvings for any bracket of one step: F's float resolution stops it long before.
constexpr int kMostHalvings = 200;
// The sweep row's own dB constant, 20 / ln 10 as written.
constexpr double kDbPerNeper = wide(8.6859f);

using Level = std::function<double(const Row&)>;

double gainLevel(const Row& row) {
  return wide(row.gainDb);
}

double phaseLevel(const Row& row) {
  return wide(row.phaseDeg) + 180;
}

// The row where level crosses 0 between the steps lo and hi (level(lo) and level(hi) on either
// side of it): the row at the middle of the last bracket.
Row bisect(const Loop& loop, const SweepRange& range, const Level& level, double lo, Row low,
           double hi, Row high) {
  const bool lowSide = level(low) >= 0;
  for (int i = 0; i < kMostHalvings; ++i) {
    if (wide(high.freqHz) - wide(low.freqHz) <= kRelativeTolerance * wide(low.freqHz)) break;
    const double mid = lo + (hi - lo) / 2;
    if (mid <= lo || mid >= hi) break;
    const Row row = sweepRow(loop, range, mid);
    if ((level(row) >= 0) == lowSide) {
      lo = mid;
      low = row;
    } else {
      hi = mid;
      high = row;
    }
  }
  return sweepRow(loop, range, lo + (hi - lo) / 2);
}

}  // namespace

MarginSearch::MarginSearch(const Loop& loop, const SweepRange& range)
    : loop_(loop),
      range_(range),
      // Not a checked logarithm: a loop with no positive N faults in its first row instead.
      divideRatioDb_(std::log(wide(loop.divideRatio)) * kDbPerNeper) {}

void MarginSearch::add(float I, const Row& row) {
  const auto crossing = [&](const Level& level) -> std::optional<Row> {
    if (level(row) == 0) return row;
    if (!started_ || (level(previous_) >= 0) == (level(row) >= 0)) return std::nullopt;
    return bisect(loop_, range_, level, wide(previousI_), previous_, wide(I), row);
  };
  if (!started_) startClosedLoopDb_ = wide(row.closedLoopDb);
  if (!margins_.crossoverHz) {
    if (const std::optional<Row> at = crossing(gainLevel)) {
      margins_.crossoverHz = at->freqHz;
      margins_.phaseMarginDeg = storeReal(180 + wide(at->phaseDeg));
    }
  }
  if (!margins_.phaseCrossoverHz) {
    if (const std::optional<Row> at = crossing(phaseLevel)) {
      margins_.phaseCrossoverHz = at->freqHz;
      margins_.gainMarginDb = -at->gainDb;
    }
  }
  if (!margins_.bandwidth3dbHz) {
    const double start = startClosedLoopDb_;
    const auto halfPower = [start](const Row& r) {
      return wide(r.closedLoopDb) - start + kHalfPowerDb;
    };
    if (started_) {
      if (const std::optional<Row> at = crossing(halfPower)) margins_.bandwidth3dbHz = at->freqHz;
    }
  }
  const double closedLoopDb = wide(row.closedLoopDb) - divideRatioDb_;
  if (!peakDb_ || closedLoopDb > *peakDb_) {
    peakDb_ = closedLoopDb;
    margins_.peakingDb = storeReal(closedLoopDb);
  }
  started_ = true;
  previousI_ = I;
  previous_ = row;
}

SweepResult sweepLoop(const Loop& loop, const SweepRange& range) {
  SweepResult result;
  MarginSearch search(loop, range);
  forEachStep(lastStep(range), [&](float I) {
    const Row row = sweepRow(loop, range, wide(I));
    result.rows.push_back(row);
    search.add(I, row);
  });
  result.margins = search.margins();
  return result;
}

}  // namespace loopcalc
