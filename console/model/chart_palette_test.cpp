#include "console/model/chart_palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace console {
namespace {

double linear(std::uint8_t v) {
  double u = v / 255.0;
  return u > 0.04045 ? std::pow((u + 0.055) / 1.055, 2.4) : u / 12.92;
}

// CIE L*a*b* of an sRGB colour (D65), for distances as the eye sees them.
std::array<double, 3> lab(Rgb c) {
  double r = linear(c.r), g = linear(c.g), b = linear(c.b);
  double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double distance(Rgb a, Rgb b) {
  auto p = lab(a), q = lab(b);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

TEST(ChartPalette, LineColoursAreWellSeparatedFromEachOtherThePageAndTheGrid) {
  std::vector<Rgb> inks(chart_palette::kSpurLines.begin(), chart_palette::kSpurLines.end());
  inks.push_back(chart_palette::kFilterOutline);
  inks.push_back(chart_palette::kFrame);
  for (std::size_t i = 0; i < inks.size(); ++i) {
    EXPECT_GT(distance(inks[i], chart_palette::kPage), 40) << i;
    EXPECT_GT(distance(inks[i], chart_palette::kGrid), 30) << i;
    for (std::size_t j = i + 1; j < inks.size(); ++j)
      EXPECT_GT(distance(inks[i], inks[j]), 30) << i << " " << j;
  }
}

// WCAG's relative luminance and contrast ratio.
double luminance(Rgb c) {
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(Rgb a, Rgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ChartPalette, LineColoursStandOutFromThePageByThreeToOne) {
  EXPECT_NEAR(contrast({0, 0, 0}, {255, 255, 255}), 21, 1e-9);
  EXPECT_NEAR(contrast({118, 118, 118}, {255, 255, 255}), 4.54, 0.01);
  std::vector<Rgb> inks(chart_palette::kSpurLines.begin(), chart_palette::kSpurLines.end());
  inks.push_back(chart_palette::kFilterOutline);
  for (std::size_t i = 0; i < inks.size(); ++i) {
    EXPECT_GE(contrast(inks[i], chart_palette::kPage), 3.0) << i;
  }
}

TEST(ChartPalette, GridIsLightGreyAndSpurColoursCycle) {
  Rgb grid = chart_palette::kGrid;
  EXPECT_TRUE(grid.r == grid.g && grid.g == grid.b && grid.r > 200);
  EXPECT_EQ(chart_palette::spurLine(0), chart_palette::kSpurLines[0]);
  EXPECT_EQ(chart_palette::spurLine(chart_palette::kSpurLines.size() + 3),
            chart_palette::kSpurLines[3]);
}

}  // namespace
}  // namespace console
