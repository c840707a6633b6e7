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
  return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

std::optional<PartTolerance> readPartTolerance(std::string_view text) {
  PartTolerance tolerance;
  bool resistor = false, capacitor = false;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    if (item.size() < 4 || item[1] != '=' || item.back() != '%') return std::nullopt;
    const std::string_view number = item.substr(2, item.size() - 3);
    double percent = 0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), percent);
    if (error != std::errc{} || end != number.data() + number.size()) return std::nullopt;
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

double nearestRank(std::vector<double>& values, int percent) {
  std::sort(values.begin(), values.end());
  const std::size_t count = values.size();
  const std::size_t rank =
      std::max<std::size_t>(1, (count * static_cast<std::size_t>(percent) + 99) / 100);
  return values[rank - 1];
}

LoopSpread spreadOf(
    const std::vector<DrawnPart>& parts, int trials, std::uint64_t seed,
    const std::function<std::optional<Crossover>(const std::vector<double>&)>& loopOf) {
  SplitMix64 random(seed);
  std::vector<double> drawn(parts.size()), crossovers, margins;
  for (int trial = 0; trial < trials; ++trial) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
      drawn[i] = parts[i].value * (1 + parts[i].tolerance * (2 * random.uniform() - 1));
    }
    const std::optional<Crossover> at = loopOf(drawn);
    if (!at) throw console::FatalError{"a trial's loop has no gain crossover"};
    crossovers.push_back(at->hz);
    margins.push_back(at->phaseMarginDeg);
  }
  const auto spread = [](std::vector<double>& values) {
    return Spread{nearestRank(values, 0), nearestRank(values, 5), nearestRank(values, 50),
                  nearestRank(values, 95), nearestRank(values, 100)};
  };
  return {spread(crossovers), spread(margins)};
}

}  // namespace loopcalc
