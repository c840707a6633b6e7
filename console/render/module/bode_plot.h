// The Bode plot of a loop sweep: two panels over a logarithmic frequency axis, the gain in dB
// (G(S)H(S), E/EN and CLR as three named curves) above, the phase of G(S)H(S) in degrees below,
// the crossover and the phase margin marked and written, and the gain margin where the phase
// crosses -180 degrees, when the swept range holds them. It takes plain values: the sweep's rows
// and margins as the loop calculation gives them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/render/bode_data.h"
#include "console/render/picture.h"
#include "console/render/picture_module.h"

namespace console::render {

inline constexpr double kBodeAspect = 1600.0 / 1200.0;

// The texts the plot writes for the margins, the numbers as the shortest text that reads back to
// the same float (as the batch commands write them): "crossover 1189.2 Hz", "phase margin
// 40.93 deg", "gain margin 12.5 dB at 5023 Hz", or that the range does not hold them.
std::string crossoverText(const BodeMargins& margins);
std::string gainMarginText(const BodeMargins& margins);

WriteError writeBodePlot(int fd, Format format, PictureSize size, const BodePlot& plot);
WriteError writeBodePlotFile(const std::string& path, Format format, PictureSize size,
                             const BodePlot& plot);
std::vector<std::uint8_t> bodeRgba(PictureSize size, const BodePlot& plot);
// The picture's bytes, or what went wrong inside cairo.
Encoded bodePlotBytes(Format format, PictureSize size, const BodePlot& plot);

}  // namespace console::render
