// The picture of mixchart free: the chart of the range with its intervals shaded. The shading is
// in the display list only (the bitmap is the chart's own), one area for each run of free or
// intruded intervals, and the picture shows it inside the outline in its colours.
#include "mixchart/free_picture.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "console/batch/offscreen_console.h"
#include "console/render/module/chart_picture.h"
#include "mixchart/chart.h"

namespace mixchart {
namespace {

using console::DrawnElement;
using console::DrawRole;
namespace palette = console::chart_palette;

// Type 4 with the LO at 300 over the band 50 to 200: (2, 2) intrudes up to 100, (2, 1) from 175.
BandInputs bandInputs(const std::vector<std::string>& extra = {}) {
  CLI::App app;
  BandOptions options;
  addBandOptions(app, options);
  std::vector<std::string> args = {"free",     "--type",   "4",      "--fixed", "lo=300",
                                   "--orders", "2-4",      "--from", "50",      "--to",
                                   "200",      "--filter", "100:150"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  app.parse(static_cast<int>(argv.size()), argv.data());
  return checkBandOptions(options);
}

// A world point of the chart (x, offset) as the picture's pixel, 2 by 4 pixels a dot.
struct Pixel {
  int x, y;
};
Pixel pixelOf(double x, double offset) {
  const double wx = (x - 50) / 150 * 100, wy = offset / 150 * 50 + 50;
  const double dotX = (wx + 40) * 639 / 150, dotY = (120 - wy) * 199 / 140;
  return {static_cast<int>((dotX + 0.5) * 2), static_cast<int>((dotY + 0.5) * 4)};
}

TEST(FreePicture, ShadingIsInTheDisplayListOnly) {
  const BandInputs inputs = bandInputs();
  const FreeBands bands = findFreeBands(inputs.question);
  console::batch::OffscreenConsole shaded;
  drawFreeChart(inputs, bands, shaded.console());
  console::batch::OffscreenConsole plain;
  drawChart(freeChartState(inputs), plain.console(), inputs.question.signs);

  const console::GraphicsScreen& screen = shaded.display().graphics;
  std::vector<DrawRole> fills;
  for (const DrawnElement& e : screen.displayList()) {
    if (e.kind == DrawnElement::Kind::Fill) fills.push_back(e.tag.role);
  }
  EXPECT_EQ(fills, (std::vector<DrawRole>{DrawRole::IntrudedBand, DrawRole::FreeBand,
                                          DrawRole::IntrudedBand}));
  for (int y = 0; y < console::GraphicsScreen::kHeight; ++y) {
    for (int x = 0; x < console::GraphicsScreen::kWidth; ++x)
      ASSERT_EQ(screen.dot(x, y), plain.display().graphics.dot(x, y)) << x << "," << y;
  }
}

TEST(FreePicture, FreeGreenIntrudedRedInsideTheOutline) {
  struct Case {
    std::vector<std::string> extra;
    double x, offset;  // inside the outline, off every line
    console::Rgb colour;
  };
  // Inside the outline at x the offsets run from 50 - x to 200 - x.
  const Case cases[] = {
      {{}, 75, 20, palette::kIntrudedBand},
      {{}, 137, -30, palette::kFreeBand},
      {{}, 190, -60, palette::kIntrudedBand},
      {{}, 60, 145, palette::kPage},                        // above the outline
      {{"--screen-products"}, 75, 20, palette::kFreeBand},  // (2, 2) is not one of them
  };
  for (const Case& c : cases) {
    const BandInputs inputs = bandInputs(c.extra);
    console::batch::OffscreenConsole screen;
    drawFreeChart(inputs, findFreeBands(inputs.question), screen.console());
    const std::vector<std::uint8_t> rgba =
        console::render::chartRgba({1280, 800}, screen.display().graphics);
    const Pixel p = pixelOf(c.x, c.offset);
    const std::size_t at =
        (static_cast<std::size_t>(p.y) * 1280 + static_cast<std::size_t>(p.x)) * 4;
    EXPECT_EQ((console::Rgb{rgba[at], rgba[at + 1], rgba[at + 2]}), c.colour)
        << c.x << " " << c.offset;
  }
}

}  // namespace
}  // namespace mixchart
