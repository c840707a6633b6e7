// The intervals of the range where each product intrudes, and the sweep that parts the range.
#include "mixchart/spur_free.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "console/model/checked_math.h"
#include "mixchart/spur_frequency.h"
#include "mixchart/spur_levels.h"

namespace mixchart {
namespace {

// The range's ends and every intruder's ends, in order, each once.
std::vector<double> breakpoints(const Band& range, const std::vector<Intruder>& intruders) {
  std::vector<double> points{range.lower, range.upper};
  points.reserve(2 * intruders.size() + 2);
  for (const Intruder& intruder : intruders) {
    points.push_back(intruder.x1);
    points.push_back(intruder.x2);
  }
  // std::unique removes only neighbouring duplicates, so the sort has to come first.
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

// x must be one of the points, copied unchanged. For another value this would return the next
// higher point, or the size if there is none.
std::size_t indexOf(const std::vector<double>& points, double x) {
  return static_cast<std::size_t>(std::lower_bound(points.begin(), points.end(), x) -
                                  points.begin());
}

// The product whose factors equal the mixer's signs is the wanted output, not a spur. With signs
// +1 and -1 that is (1, -1); its multiple (2, -2) still counts as a spur.
bool isWanted(const Mixer& mixer, std::int16_t n, std::int16_t m) {
  const double dn = n;
  const double dm = m;
  return dn == console::wide(mixer.inputSign) && dm == console::wide(mixer.loSign);
}

}  // namespace

// The centre is the geometric mean of the edges, so lower * upper = center². A centre of 100 and a
// bandwidth of 150 give a root of 250, an upper edge of 200 and a lower edge of 50.
Band filterBand(double center, double bandwidth) {
  Band band;
  band.upper = console::divide(
      console::squareRoot(console::power(bandwidth, 2) + 4 * console::power(center, 2)) + bandwidth,
      2);
  band.lower = band.upper - bandwidth;
  return band;
}

Band analysedRange(const FreeBandQuestion& question) {
  return Band{std::max(question.band.lower, question.from),
              std::min(question.band.upper, question.to)};
}

// A product intrudes between the frequencies at which it reaches the two filter edges. These may
// come in falling order, so they are sorted with min and max before being clipped to the analysed
// range.
std::vector<Intruder> findIntruders(const FreeBandQuestion& question) {
  const Band range = analysedRange(question);
  std::vector<Intruder> intruders;
  forEachSpurProduct(
      question.mixer,
      [&](std::int16_t n, std::int16_t m) {
        if (isWanted(question.mixer, n, m)) return;
        const std::optional<double> level =
            question.level ? question.level(n, m) : std::optional<double>{};
        if (!keptByThreshold(level, question.threshold)) return;
        const SpurFrequency spur = spurFrequency(question.mixer, question.fixedFreq, n, m);
        const double atLower = frequencyReached(spur, question.band.lower);
        const double atUpper = frequencyReached(spur, question.band.upper);
        const double x1 = std::max(std::min(atLower, atUpper), range.lower);
        const double x2 = std::min(std::max(atLower, atUpper), range.upper);
        // Drops products outside the range or only touching its end; the negated test also drops
        // not-a-number. The sweeps rely on x1 < x2, so that an intruder enters at an earlier
        // breakpoint than it leaves.
        if (!(x1 < x2)) return;
        intruders.push_back(Intruder{n, m, std::abs(n) + std::abs(m), level, x1, x2});
      },
      question.signs);
  return intruders;
}

// With a range of 0 to 10 and intruders at 2 to 6 and 4 to 10, the breakpoints are 0, 2, 4, 6 and
// 10. The intervals then hold no intruder, the first, both, and the second.
FreeBands findFreeBands(const FreeBandQuestion& question) {
  FreeBands bands;
  bands.range = analysedRange(question);
  bands.intruders = findIntruders(question);
  const std::vector<double> points = breakpoints(bands.range, bands.intruders);
  // Which intruders enter and leave at each breakpoint.
  std::vector<std::vector<std::size_t>> entering(points.size());
  std::vector<std::vector<std::size_t>> leaving(points.size());
  for (std::size_t i = 0; i < bands.intruders.size(); ++i) {
    entering[indexOf(points, bands.intruders[i].x1)].push_back(i);
    leaving[indexOf(points, bands.intruders[i].x2)].push_back(i);
  }
  std::vector<std::size_t> active;  // kept in the walk's order
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    // The find succeeds because an intruder that leaves here entered at an earlier breakpoint.
    for (std::size_t i : leaving[k]) active.erase(std::find(active.begin(), active.end(), i));
    for (std::size_t i : entering[k])
      active.insert(std::lower_bound(active.begin(), active.end(), i), i);
    if (!bands.intervals.empty() && bands.intervals.back().intruders == active) {
      bands.intervals.back().x2 = points[k + 1];
    } else {
      bands.intervals.push_back(FreeInterval{points[k], points[k + 1], active});
    }
  }
  return bands;
}

// Gets the free length from a running count instead of lists of intruders. For intruders at 2 to 6
// and 4 to 10 in a range of 0 to 10 the count runs 0, 1, 2, 1, so only the first stretch counts
// and the result is 2. The intruders must already be clipped to the range.
double freeLength(const Band& range, const std::vector<Intruder>& intruders) {
  const std::vector<double> points = breakpoints(range, intruders);
  std::vector<int> change(points.size(), 0);
  for (const Intruder& intruder : intruders) {
    ++change[indexOf(points, intruder.x1)];
    --change[indexOf(points, intruder.x2)];
  }
  double length = 0;
  int covering = 0;
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    covering += change[k];
    if (covering == 0) length += points[k + 1] - points[k];
  }
  return length;
}

FreeSummary summarize(const FreeBands& bands) {
  FreeSummary summary;
  double length = 0;
  for (const FreeInterval& interval : bands.intervals) {
    if (!interval.intruders.empty()) continue;
    const double width = interval.x2 - interval.x1;
    length += width;
    // The strict comparison keeps the first of equally wide intervals; widestFree stays empty if
    // no interval is free.
    if (!summary.widestFree || width > summary.widestFree->upper - summary.widestFree->lower)
      summary.widestFree = Band{interval.x1, interval.x2};
  }
  // The range must be wider than zero, since its width is the divisor.
  summary.freeFraction = length / (bands.range.upper - bands.range.lower);
  return summary;
}

// The highest level is the worst. Intruders without a level are passed over, and the result is
// empty if none of those picked by index has one.
std::optional<double> worstLevel(const std::vector<Intruder>& intruders,
                                 const std::vector<std::size_t>& which) {
  std::optional<double> worst;
  for (std::size_t i : which) {
    const std::optional<double>& level = intruders[i].level;
    if (level && (!worst || *level > *worst)) worst = level;
  }
  return worst;
}

// Every intruder has an order, so the result is empty only when no index is given.
std::optional<int> lowestOrder(const std::vector<Intruder>& intruders,
                               const std::vector<std::size_t>& which) {
  std::optional<int> lowest;
  for (std::size_t i : which) {
    if (!lowest || intruders[i].order < *lowest) lowest = intruders[i].order;
  }
  return lowest;
}

}  // namespace mixchart
