// The program-wide values of loopcalc. Every real is a float and 0 at start, every text is empty,
// and LN10 is the one double. The two resets of the program put everything back to this start.
#pragma once

#include <string>

namespace loopcalc {

struct State {
  // Menu answers.
  std::string calcChoice;
  std::string entryChoice;
  std::string nextChoice;

  // The loop: filter, gains, responses, design targets and the sweep range.
  float T1 = 0;
  float T2 = 0;
  float T3 = 0;
  float R1 = 0;
  float R2 = 0;
  float C1 = 0;
  float C2 = 0;
  float K1 = 0;
  float K2 = 0;
  float N = 0;
  float T0 = 0;
  float T4 = 0;
  float A0 = 0;
  float PM = 0;
  float W0 = 0;
  float B1 = 0;
  float B2 = 0;
  float S1 = 0;
  double LN10 = 0;

  bool operator==(const State&) const = default;
};

}  // namespace loopcalc
