// The program-wide values of loopcalc. Every real is a float and 0 at start, every text is empty,
// and LN10 is the one double. The two resets of the program put everything back to this start.
#pragma once

#include <string>

#include "loopcalc/sweep_row.h"

namespace loopcalc {

struct State {
  // Menu answers.
  std::string calcChoice;
  std::string entryChoice;
  std::string nextChoice;

  // The loop that the stability entries read and the sweep runs: the filter's time constants,
  // K1, K2 and N (which the loop calculation entry reads too), T0, T4 and A0.
  Loop loop;
  // The sweep range, with the LN10 that the gain entry sets (0 until then, as every real).
  SweepRange range{0, 0, 0, 0};

  // The filter components of the R entry (C1 also the loop calculation's), and the design
  // targets of the loop calculation.
  float R1 = 0;
  float R2 = 0;
  float C1 = 0;
  float C2 = 0;
  float PM = 0;  // degrees
  float W0 = 0;  // rad/s

  bool operator==(const State&) const = default;
};

}  // namespace loopcalc
