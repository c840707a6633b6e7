// The colours of the chart pictures: one per spur line (cycling through a palette of well
// separated hues, each with a contrast of at least 3:1 against the white page, the usual floor
// for thin lines and marks), one for the filter outlines (as dark), and the frame, grid, text and
// page colours. On a chart weighted by the products' levels the spur lines take instead the colour
// and width of their level band.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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
    {215, 115, 0},   // orange
    {120, 70, 20},   // brown
    {230, 40, 170},  // magenta
    {0, 160, 170},   // teal
}};
inline constexpr Rgb kFilterOutline{0, 145, 230};  // sky blue, apart from every spur colour
inline constexpr Rgb kGrid{215, 215, 215};         // lighter than 200, 200, 200
inline constexpr Rgb kMinorGrid{235, 235, 235};    // the plots' minor grid, lighter still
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

// ---- levelled charts ----

// The level bands: 10 dB each counted down from 0 dBc, strongest first. Band 1 holds 0 dBc down
// to -10 (and any product stronger than the wanted one), band k the levels from -10(k-1) down to
// -10k, -10k itself in band k + 1; the fifth also holds everything below -40. A line of unknown
// level has a band of its own; 0 is no band (a chart without levels).
inline constexpr std::uint8_t kLevelBandCount = 5;
inline constexpr std::uint8_t kUnknownLevelBand = kLevelBandCount + 1;

constexpr std::uint8_t levelBandOf(double dbc) {
  for (std::uint8_t band = 1; band < kLevelBandCount; ++band) {
    if (dbc > -10.0 * band) return band;
  }
  return kLevelBandCount;
}

// How a band's lines are drawn: the colour and the width in dot widths (a plain line is 1). The
// stronger a band, the darker and the wider; every colour keeps a contrast of at least 3:1
// against the page. Unknown levels: thin, solid, mid grey.
struct LevelInk {
  Rgb colour;
  double width = 1;
};
inline constexpr std::array<LevelInk, kLevelBandCount> kLevelBands{{
    {{110, 0, 50}, 2.4},   // wine
    {{180, 30, 30}, 1.9},  // red
    {{200, 90, 0}, 1.5},   // orange
    {{160, 125, 0}, 1.1},  // ochre
    {{60, 150, 60}, 0.8},  // green
}};
inline constexpr LevelInk kUnknownLevel{{128, 128, 128}, 0.6};

// Band 1 to kLevelBandCount, or kUnknownLevelBand.
constexpr LevelInk levelInk(std::uint8_t band) {
  return band >= 1 && band <= kLevelBandCount ? kLevelBands[band - 1] : kUnknownLevel;
}

// The band's name in the picture's legend, in dBc.
constexpr std::string_view levelBandName(std::uint8_t band) {
  constexpr std::array<std::string_view, kLevelBandCount> kNames = {
      "0 to -10", "-10 to -20", "-20 to -30", "-30 to -40", "-40 and below"};
  return band >= 1 && band <= kLevelBandCount ? kNames[band - 1] : "unknown";
}

}  // namespace chart_palette
}  // namespace console
