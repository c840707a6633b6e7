// The 8x8 dot font of the text cells on the graphics screen.
#pragma once

#include <array>
#include <cstdint>

namespace console {

// Eight dot rows, row 0 at the top; bit 7 of a row is its leftmost dot.
using Glyph = std::array<std::uint8_t, 8>;

// The glyph of a character code; codes 0-31 and 255 are blank.
const Glyph& fontGlyph(unsigned char code);

}  // namespace console
