// The Bode plot of a loop sweep: two panels over a logarithmic frequency axis, the gain in dB
// (G(S)H(S), E/EN and CLR as three named curves) above, the phase of G(S)H(S) in degrees below,
// the crossover and the phase margin marked and written, and the gain margin where the phase
// crosses -180 degrees, when the swept range holds them. It takes plain values: the sweep's rows
// and margins as the loop calculation gives them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/render/picture.h"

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

inline constexpr double kBodeAspect = 1600.0 / 1200.0;
inline constexpr PictureSize kDefaultBodeSize{1600, 1200};

// The texts the plot writes for the margins, the numbers as the shortest text that reads back to
// the same float (as the batch commands write them): "crossover 1189.2 Hz", "phase margin
// 40.93 deg", "gain margin 12.5 dB at 5023 Hz", or that the range does not hold them.
std::string crossoverText(const BodeMargins& margins);
std::string gainMarginText(const BodeMargins& margins);

WriteError writeBodePlot(int fd, Format format, PictureSize size, const BodePlot& plot);
WriteError writeBodePlotFile(const std::string& path, Format format, PictureSize size,
                             const BodePlot& plot);
std::vector<std::uint8_t> bodeRgba(PictureSize size, const BodePlot& plot);

}  // namespace console::render
