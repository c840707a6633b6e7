// A picture as a sixel image, through libsixel.
#pragma once

#include <string>

#include "console/frontend/graphics/rgba_view.h"

namespace console::graphics {

// The sixel image (DCS ... ST, 7-bit) of `picture` placed `left` pixels from the left and `top`
// from the top of an image that is otherwise transparent: terminals that draw sixel images from
// the screen's top-left corner (xterm with sixel scrolling off) show the picture where it
// belongs. Its colours are quantised to at most `colourRegisters` (one of them the transparent
// one when there is a margin), each pixel to the nearest. Partly transparent pixels are taken as
// blended onto white.
std::string encodeSixel(const RgbaView& picture, int colourRegisters, int left = 0, int top = 0);

}  // namespace console::graphics
