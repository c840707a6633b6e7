// What a loop's parts to buy do to it: every part drawn independently and uniformly within its
// tolerance, trial after trial, and the spread of the crossover and the phase margin that
// follows. The draws come from splitmix64, so that the same seed gives the same numbers on every
// machine.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "loopcalc/loop_response.h"

namespace loopcalc {

// splitmix64: the state advances by 0x9e3779b97f4a7c15 and is mixed into each output.
class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  // A uniform number in [0, 1) from the top 53 bits of the next output: (z >> 11) · 2^-53.
  double uniform();

 private:
  std::uint64_t state_;
};

// The tolerances of --part-tolerance as fractions (1% is 0.01); a kind not given has none.
struct PartTolerance {
  double resistor = 0;
  double capacitor = 0;
};

// "R=1%,C=5%", "R=1%" or "C=5%" (0 <= x < 100, each kind once); empty for any other text.
std::optional<PartTolerance> readPartTolerance(std::string_view text);

// A part of a loop: its value and its tolerance as a fraction.
struct DrawnPart {
  double value = 0;
  double tolerance = 0;
};

// The nearest-rank percentiles of one quantity over the trials: the ceil(p·K)-th smallest.
struct Spread {
  double min = 0;
  double p05 = 0;
  double median = 0;
  double p95 = 0;
  double max = 0;
};

struct LoopSpread {
  Spread crossoverHz;
  Spread phaseMarginDeg;
};

// The ceil(percent·K/100)-th smallest of values (sorted in place).
double nearestRank(std::vector<double>& values, int percent);

// For each of trials trials: every part drawn as value·(1 + tolerance·(2u − 1)), one u per part
// in the order given, then the crossover of the loop those parts make (loopOf). A trial whose loop
// has no crossover ends the run with a fatal error.
LoopSpread spreadOf(
    const std::vector<DrawnPart>& parts, int trials, std::uint64_t seed,
    const std::function<std::optional<Crossover>(const std::vector<double>&)>& loopOf);

}  // namespace loopcalc
