/*
 * Measures the chart colours instead of comparing them with fixed values. One helper turns a
 * colour into CIE L*a*b*, so that the distance between two of them tells how different they look;
 * another gives the contrast against white. The tests put the palette's constants through both and
 * demand minimum distances, ratios and an order from band to band. The last test checks which band
 * a level falls in, edges included.
 */
#include "console/model/chart_palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace console {
namespace {

// CIE L*a*b* of an sRGB colour (D65), for distances as the eye sees them.
std::array<double, 3> lab(Rgb c) {
  auto linear = [](std::uint8_t v) {
    double u = v / 255.0;
    return u > 0.04045 ? std::pow((u + 0.055) / 1.055, 2.4) : u / 12.92;
  };
  double r = linear(c.r), g = linear(c.g), b = linear(c.b);
  // Dividing by the D65 white point brings white to about 1 on each axis, so greys come out with
  // a* and b* near 0.
  double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  // The straight piece replaces the cube root near 0, where that grows too steep; black gives
  // 16/116 and so L* = 0.
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double distance(Rgb a, Rgb b) {
  auto p = lab(a), q = lab(b);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

TEST(ChartPalette, LineColoursAreWellSeparatedFromEachOtherThePageAndTheGrid) {
  std::vector<Rgb> inks(chart_palette::kSpurLines.begin(), chart_palette::kSpurLines.end());
  // In a failure message these two follow the eight spur lines, as indices 8 and 9.
  inks.push_back(chart_palette::kFilterOutline);
  inks.push_back(chart_palette::kFrame);
  for (std::size_t i = 0; i < inks.size(); ++i) {
    EXPECT_GT(distance(inks[i], chart_palette::kPage), 40) << i;
    EXPECT_GT(distance(inks[i], chart_palette::kGrid), 30) << i;
    for (std::size_t j = i + 1; j < inks.size(); ++j)
      EXPECT_GT(distance(inks[i], inks[j]), 30) << i << " " << j;
  }
}

TEST(ChartPalette, GridIsLightGreyAndSpurColoursCycle) {
  Rgb grid = chart_palette::kGrid;
  EXPECT_TRUE(grid.r == grid.g && grid.g == grid.b && grid.r > 200);
  EXPECT_EQ(chart_palette::spurLine(0), chart_palette::kSpurLines[0]);
  // 8 + 3 = 11, and 11 % 8 = 3.
  EXPECT_EQ(chart_palette::spurLine(chart_palette::kSpurLines.size() + 3),
            chart_palette::kSpurLines[3]);
}

// The contrast ratio of a colour against white, from the relative luminance of sRGB.
double contrastOnWhite(Rgb c) {
  auto linear = [](std::uint8_t v) {
    double u = v / 255.0;
    return u > 0.04045 ? std::pow((u + 0.055) / 1.055, 2.4) : u / 12.92;
  };
  const double luminance = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  // The 0.05 on both sides keeps black finite: 1.05 / 0.05 = 21, while white gives 1.
  return 1.05 / (luminance + 0.05);
}

TEST(ChartPalette, LevelBandsStrongestDarkestAndWidestEveryInkReadable) {
  using chart_palette::kLevelBands;
  using chart_palette::kUnknownLevel;
  ASSERT_EQ(contrastOnWhite(chart_palette::kPage), 1);
  for (std::size_t i = 0; i < kLevelBands.size(); ++i) {
    EXPECT_GE(contrastOnWhite(kLevelBands[i].colour), 3) << i;
    EXPECT_GT(distance(kLevelBands[i].colour, chart_palette::kFilterOutline), 30) << i;
    EXPECT_GT(distance(kLevelBands[i].colour, kUnknownLevel.colour), 30) << i;
    // The strongest band has no stronger neighbour, and i - 1 would wrap around.
    if (i == 0) continue;
    // Less contrast on white means a lighter colour.
    EXPECT_LT(contrastOnWhite(kLevelBands[i].colour), contrastOnWhite(kLevelBands[i - 1].colour))
        << i;
    EXPECT_LT(kLevelBands[i].width, kLevelBands[i - 1].width) << i;
    EXPECT_GT(distance(kLevelBands[i].colour, kLevelBands[i - 1].colour), 25) << i;
  }
  // Unknown: mid grey, solid, thin, and still 3:1.
  const Rgb grey = kUnknownLevel.colour;
  EXPECT_TRUE(grey.r == grey.g && grey.g == grey.b && grey.r < chart_palette::kGrid.r);
  EXPECT_GE(contrastOnWhite(grey), 3);
  EXPECT_LE(kUnknownLevel.width, kLevelBands.back().width);
  EXPECT_EQ(chart_palette::levelInk(chart_palette::kUnknownLevelBand).colour, grey);
}

TEST(ChartPalette, TenDecibelBandsCountedDownFromZero) {
  // -10 is not above -10, so it drops to band 2; -40 fails all four comparisons and gets band 5.
  const std::pair<double, int> cases[] = {
      {12, 1},  {0, 1},     {-9.99, 1}, {-10, 2}, {-19.5, 2},  {-20, 3},
      {-30, 4}, {-39.9, 4}, {-40, 5},   {-50, 5}, {-120.5, 5},
  };
  for (const auto& [dbc, band] : cases) EXPECT_EQ(chart_palette::levelBandOf(dbc), band) << dbc;
  EXPECT_EQ(chart_palette::levelBandName(1), "0 to -10");
  EXPECT_EQ(chart_palette::levelBandName(5), "-40 and below");
  EXPECT_EQ(chart_palette::levelBandName(chart_palette::kUnknownLevelBand), "unknown");
}

}  // namespace
}  // namespace console
