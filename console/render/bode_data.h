// The Bode plot of a loop sweep as plain values, for the picture module to draw: the sweep's rows
// and margins as the loop calculation gives them, the heading and the inputs' line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace console::render {

// One row of the sweep: frequency in Hz, open-loop gain in dB and its phase in degrees, error and
// closed-loop response in dB.
struct BodeRow {
  float freqHz = 0;
  float gainDb = 0;  // G(S)H(S)
  float phaseDeg = 0;
  float errorDb = 0;       // E/EN
  float closedLoopDb = 0;  // CLR
};

// The margins, each empty when the swept range does not bracket it: the crossover (gain 0 dB)
// and the phase margin there (180 + PH), the phase crossover (-180 degrees) and the gain margin
// there (-GDB).
struct BodeMargins {
  std::optional<float> crossoverHz;
  std::optional<float> phaseMarginDeg;
  std::optional<float> phaseCrossoverHz;
  std::optional<float> gainMarginDb;
};

struct BodePlot {
  std::string title;   // the heading
  std::string inputs;  // the loop's inputs, one line under it
  std::vector<BodeRow> rows;
  BodeMargins margins;
};

}  // namespace console::render
