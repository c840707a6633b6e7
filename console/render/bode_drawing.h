// The Bode plot of a loop sweep as a picture's description: two panels over a logarithmic
// frequency axis, the gain in dB (G(S)H(S), E/EN and CLR as three named curves) above, the phase
// of G(S)H(S) in degrees below, the crossover and the phase margin marked and written, and the
// gain margin where the phase crosses -180 degrees, when the swept range holds them. The SVG
// writer and the picture module's cairo outputs all draw this one description.
#pragma once

#include <string>

#include "console/render/bode_data.h"
#include "console/render/drawing.h"
#include "console/render/picture.h"

namespace console::render {

inline constexpr double kBodeAspect = 1600.0 / 1200.0;

// The texts the plot writes for the margins, the numbers as the shortest text that reads back to
// the same float (as the batch commands write them): "crossover 1189.2 Hz", "phase margin
// 40.93 deg", "gain margin 12.5 dB at 5023 Hz", or that the range does not hold them.
std::string crossoverText(const BodeMargins& margins);
std::string gainMarginText(const BodeMargins& margins);

// The plot as large as it fits on a page of the size, centred.
Drawing bodeDrawing(PictureSize size, const BodePlot& plot);

}  // namespace console::render
