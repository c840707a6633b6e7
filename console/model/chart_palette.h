// The colours of the chart pictures: one per spur line (cycling through a palette of well
// separated hues, each dark enough to read as a thin line on white), one for the filter
// outlines, and the frame, grid, text and page colours.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace console {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

namespace chart_palette {

// Spur lines, in the order they are drawn; the colour of the n-th line is spurLine(n).
inline constexpr std::array<Rgb, 8> kSpurLines{{
    {0, 80, 210},    // blue
    {220, 20, 30},   // red
    {0, 140, 40},    // green
    {130, 40, 180},  // purple
    {245, 130, 0},   // orange
    {120, 70, 20},   // brown
    {230, 40, 170},  // magenta
    {0, 160, 170},   // teal
}};
inline constexpr Rgb kFilterOutline{70, 170, 255};  // sky blue, apart from every spur colour
inline constexpr Rgb kGrid{215, 215, 215};          // lighter than 200, 200, 200
// Shading inside a filter outline, pale enough for every line and letter to read on it.
inline constexpr Rgb kFreeBand{204, 240, 204};      // light green
inline constexpr Rgb kIntrudedBand{252, 214, 214};  // light red
inline constexpr Rgb kFrame{0, 0, 0};
inline constexpr Rgb kText{0, 0, 0};
inline constexpr Rgb kPage{255, 255, 255};

// The colour of the spur line with the given running index (0 for the first drawn); cycles.
constexpr Rgb spurLine(std::size_t index) {
  return kSpurLines[index % kSpurLines.size()];
}

}  // namespace chart_palette
}  // namespace console
