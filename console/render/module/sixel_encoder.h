// A picture as a sixel image, through libsixel.
#pragma once

#include <string>

#include "console/render/rgba_view.h"

namespace console::graphics {

// The sixel image (DCS ... ST, 7-bit) of `picture`, its colours quantised to at most
// `colourRegisters`, each pixel to the nearest. Partly transparent pixels are taken as blended
// onto white.
std::string encodeSixel(const RgbaView& picture, int colourRegisters);

}  // namespace console::graphics
