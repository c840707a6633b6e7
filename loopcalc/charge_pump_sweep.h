// The sweep of a charge-pump loop: its open loop G(jω) evaluated in double precision at
// F = from·10^(i/S), i = 0, 1, ... while F <= to·(1 + 1e-9), the same columns as the active
// loop's rows, and the same margins, bisected to a relative 1e-12 in frequency.
#pragma once

#include <cstdint>

#include "loopcalc/margins.h"
#include "loopcalc/open_loop.h"

namespace loopcalc {

struct PreciseRow {
  double freqHz = 0;
  double gainDb = 0;
  double phaseDeg = 0;
  double errorDb = 0;       // 1 / (1 + G)
  double closedLoopDb = 0;  // N·G / (1 + G)
};

using PreciseMargins = MarginsOf<double>;

class ChargePumpSweep {
 public:
  ChargePumpSweep(const ChargePumpParts& parts, double fromHz, double toHz, double perDecade);

  // The number of rows: the last step i whose F is not above to·(1 + 1e-9), plus one.
  std::int64_t rows() const { return rows_; }

  // The row at a real step index i.
  PreciseRow row(double i) const;

  // Calls take(row) for every row in order; the margins of the rows are then known.
  template <class Take>
  void run(Take take) {
    for (std::int64_t i = 0; i < rows_; ++i) {
      const PreciseRow r = row(static_cast<double>(i));
      add(static_cast<double>(i), r);
      take(r);
    }
  }
  const PreciseMargins& margins() const { return margins_; }

 private:
  void add(double i, const PreciseRow& row);

  OpenLoop loop_;
  double divideRatio_;
  double divideRatioDb_;  // N in dB, taken off the closed loop for the peaking
  double fromHz_;
  double perDecade_;
  std::int64_t rows_ = 0;
  bool started_ = false;
  double previousI_ = 0;
  PreciseRow previous_;
  double startClosedLoopDb_ = 0;
  PreciseMargins margins_;
};

// The number of rows a charge-pump sweep of this range has (as ChargePumpSweep counts them).
std::int64_t chargePumpRows(double fromHz, double toHz, double perDecade);

}  // namespace loopcalc
