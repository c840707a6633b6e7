// The stability margins of a swept loop. The crossover is the first frequency from the low end
// where the open-loop gain crosses 0 dB, and the phase margin there is 180 + PH; the phase
// crossover is the first where PH crosses -180 degrees, and the gain margin there is -GDB. Each
// is found by bisection on the row formula, with a real step index between the two rows that
// bracket it, to a relative 1e-6 in frequency. A margin that the rows do not bracket is empty.
#pragma once

#include <optional>
#include <vector>

#include "loopcalc/sweep_row.h"

namespace loopcalc {

struct Margins {
  std::optional<float> crossoverHz;
  std::optional<float> phaseMarginDeg;
  std::optional<float> phaseCrossoverHz;
  std::optional<float> gainMarginDb;
};

// Takes the rows of a sweep in order, one at a time, so that a long sweep keeps none of them.
class MarginSearch {
 public:
  MarginSearch(const Loop& loop, const SweepRange& range) : loop_(loop), range_(range) {}
  void add(float I, const Row& row);
  const Margins& margins() const { return margins_; }

 private:
  Loop loop_;
  SweepRange range_;
  bool started_ = false;
  float previousI_ = 0;
  Row previous_;
  Margins margins_;
};

// The rows of a whole sweep and its margins, as values.
struct SweepResult {
  std::vector<Row> rows;
  Margins margins;
};

// Every row of the sweep, I = 0, 1, ... up to IMAX, with the margins.
SweepResult sweepLoop(const Loop& loop, const SweepRange& range);

}  // namespace loopcalc
