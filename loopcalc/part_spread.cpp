/*
 * Draws a loop's part values at random within their tolerances and condenses the resulting
 * crossovers and phase margins into percentiles. spreadOf seeds one generator and takes one
 * uniform number per part, trial after trial, so the seed and the order of the parts fix the
 * draws. The tolerance text is parsed separately, into fractions.
 */
#include "loopcalc/part_spread.h"

#include <algorithm>
#include <charconv>

#include "console/model/errors.h"

namespace loopcalc {

std::uint64_t SplitMix64::next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

double SplitMix64::uniform() {
  // Dropping 11 bits leaves 53, which a double holds exactly, so the largest result is 1 - 2^-53
  // and 1 is never reached.
  return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

std::optional<PartTolerance> readPartTolerance(std::string_view text) {
  PartTolerance tolerance;
  bool resistor = false, capacitor = false;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    // The length test comes first, so an empty item is never indexed; the one after a trailing
    // comma fails here too.
    if (item.size() < 4 || item[1] != '=' || item.back() != '%') return std::nullopt;
    const std::string_view number = item.substr(2, item.size() - 3);
    double percent = 0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), percent);
    if (error != std::errc{} || end != number.data() + number.size()) return std::nullopt;
    // Written as a negation so that NaN, which from_chars accepts, fails as well.
    if (!(percent >= 0 && percent < 100)) return std::nullopt;
    if (item[0] == 'R' && !resistor) {
      resistor = true;
      tolerance.resistor = percent / 100;
    } else if (item[0] == 'C' && !capacitor) {
      capacitor = true;
      tolerance.capacitor = percent / 100;
    } else {
      return std::nullopt;
    }
    if (comma == std::string_view::npos) return tolerance;
    text.remove_prefix(comma + 1);
  }
}

namespace {

// The nearest-rank percentile of values already sorted.
double rankOfSorted(const std::vector<double>& sorted, int percent) {
  const std::size_t count = sorted.size();
  // Adding 99 rounds the division up: 21 values at 5 percent give (105 + 99) / 100, rank 2.
  // Percent 0 would give rank 0, hence the minimum of 1.
  const std::size_t rank =
      std::max<std::size_t>(1, (count * static_cast<std::size_t>(percent) + 99) / 100);
  return sorted[rank - 1];
}

}  // namespace

double nearestRank(std::vector<double>& values, int percent) {
  std::sort(values.begin(), values.end());
  return rankOfSorted(values, percent);
}

LoopSpread spreadOf(
    const std::vector<DrawnPart>& parts, int trials, std::uint64_t seed,
    const std::function<std::optional<Crossover>(const std::vector<double>&)>& loopOf) {
  SplitMix64 random(seed);
  std::vector<double> drawn(parts.size()), crossovers, margins;
  crossovers.reserve(static_cast<std::size_t>(trials));
  margins.reserve(static_cast<std::size_t>(trials));
  for (int trial = 0; trial < trials; ++trial) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
      // The factor 2u - 1 runs from -1 up to but not including 1: value 10, tolerance 0.1 and u =
      // 0.75 give 10.5.
      drawn[i] = parts[i].value * (1 + parts[i].tolerance * (2 * random.uniform() - 1));
    }
    const std::optional<Crossover> at = loopOf(drawn);
    if (!at) throw console::FatalError{"a trial's loop has no gain crossover"};
    crossovers.push_back(at->hz);
    margins.push_back(at->phaseMarginDeg);
  }
  // One sort for the five percentiles.
  const auto spread = [](std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    return Spread{rankOfSorted(values, 0), rankOfSorted(values, 5), rankOfSorted(values, 50),
                  rankOfSorted(values, 95), rankOfSorted(values, 100)};
  };
  return {spread(crossovers), spread(margins)};
}

}  // namespace loopcalc
