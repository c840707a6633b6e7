// The stability margins of a swept loop. The crossover is the first frequency from the low end
// where the open-loop gain crosses 0 dB, and the phase margin there is 180 + PH; the phase
// crossover is the first where PH crosses -180 degrees, and the gain margin there is -GDB; the
// 3 dB bandwidth is the first where the closed loop falls 3.0103 dB below its value at the
// sweep's start. Each is found by bisection on the row formula, with a real step index between
// the two rows that bracket it, to a relative 1e-6 in frequency; a margin that the rows do not
// bracket is empty. The peaking is the largest closed-loop gain G/(1+G) over the rows, in dB.
#pragma once

#include <optional>
#include <vector>

#include "loopcalc/sweep_row.h"

namespace loopcalc {

// The margins of either loop: floats for the active loop's sweep, doubles for the charge-pump
// loops'.
template <class Real>
struct MarginsOf {
  std::optional<Real> crossoverHz;
  std::optional<Real> phaseMarginDeg;
  std::optional<Real> phaseCrossoverHz;
  std::optional<Real> gainMarginDb;
  std::optional<Real> bandwidth3dbHz;
  std::optional<Real> peakingDb;
};

using Margins = MarginsOf<float>;

// How far below its start the closed loop falls at the 3 dB bandwidth: 20·log10(√2).
inline constexpr double kHalfPowerDb = 3.0103;

// Takes the rows of a sweep in order, one at a time, so that a long sweep keeps none of them.
class MarginSearch {
 public:
  MarginSearch(const Loop& loop, const SweepRange& range);
  void add(float I, const Row& row);
  const Margins& margins() const { return margins_; }

 private:
  Loop loop_;
  SweepRange range_;
  bool started_ = false;
  float previousI_ = 0;
  Row previous_;
  double startClosedLoopDb_ = 0;
  double divideRatioDb_;  // N in dB, in the row's own constant, taken off CLR for the peaking
  std::optional<double> peakDb_;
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
