// The chart as a picture in the terminal: the orders-2-to-20 chart with two filters drawn by the
// renderer at the cell area of an 80x25 window of 9x19-pixel cells (720x475), and that picture
// encoded as sixel for 16 colour registers and in the kitty protocol (PNG, base64); and the whole
// path (drawing and encoding) at the largest picture a terminal is given, with the peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bench/wide_chart.h"
#include "console/frontend/graphics/kitty_encoder.h"
#include "console/frontend/graphics/picture_overlay.h"
#include "console/render/module/chart_picture.h"
#include "console/render/module/picture_page.h"
#include "console/render/module/sixel_encoder.h"
#include "console/testing/console_fixture.h"

namespace {

constexpr console::render::PictureSize kArea{720, 475};

struct Chart {
  Chart() { bench::drawWideChart(fixture.console); }
  const console::GraphicsScreen& screen() const { return fixture.console.display().graphics; }
  console::testing::ConsoleFixture fixture;
};

console::graphics::RgbaView view(const std::vector<std::uint8_t>& pixels) {
  return {pixels.data(), kArea.width, kArea.height, 4 * static_cast<std::size_t>(kArea.width)};
}

void renderForTheCells(benchmark::State& bench) {
  const Chart chart;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(console::render::chartRgbaFilling(kArea, chart.screen()).data());
  }
  console::render::releaseStaticData();
}
BENCHMARK(renderForTheCells)->Unit(benchmark::kMillisecond);

void sixel16Registers(benchmark::State& bench) {
  const Chart chart;
  const std::vector<std::uint8_t> pixels = console::render::chartRgbaFilling(kArea, chart.screen());
  for (auto _ : bench) {
    benchmark::DoNotOptimize(console::graphics::encodeSixel(view(pixels), 16).size());
  }
  console::render::releaseStaticData();
}
BENCHMARK(sixel16Registers)->Unit(benchmark::kMillisecond);

void kittyPng(benchmark::State& bench) {
  const Chart chart;
  const std::vector<std::uint8_t> pixels = console::render::chartRgbaFilling(kArea, chart.screen());
  for (auto _ : bench) {
    benchmark::DoNotOptimize(
        console::graphics::encodeKitty(view(pixels), console::graphics::KittyPlacement{1, 80, 25})
            .size());
  }
  console::render::releaseStaticData();
}
BENCHMARK(kittyPng)->Unit(benchmark::kMillisecond);

// The largest picture: cells of 100x80 pixels give 8000x2000, the most pixels a terminal picture
// may have. The peak is the process's: run each alone (--benchmark_filter=largest.*sixel).
void largestPicture(benchmark::State& bench, console::graphics::GraphicsForm form) {
  const Chart chart;
  const console::graphics::GraphicsSetup setup{form, 16, {100, 80}};
  for (auto _ : bench) {
    console::graphics::PictureOverlay overlay(
        setup,
        [](int width, int height, const console::GraphicsScreen& screen) {
          return console::render::chartRgbaFilling({width, height}, screen);
        },
        console::graphics::encodeSixel);
    bool repaint = false;
    benchmark::DoNotOptimize(
        overlay.update(chart.fixture.console.display(), 80, 25, {}, repaint).size());
  }
  console::render::releaseStaticData();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  bench.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK_CAPTURE(largestPicture, sixel, console::graphics::GraphicsForm::Sixel)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(largestPicture, kitty, console::graphics::GraphicsForm::Kitty)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
