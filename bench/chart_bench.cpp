// A whole spur chart: orders 2 to 20, two filters, a wide delta: the dialogue's derived values,
// the frame and every spur line with its labels and legend; and that chart's display list drawn
// as an SVG and a PNG picture of 1600x1000 (written to /dev/null).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "bench/wide_chart.h"
#include "console/render/module/chart_picture.h"
#include "console/testing/console_fixture.h"
#include "mixchart/chart.h"

namespace {

void wholeChart(benchmark::State& bench) {
  console::testing::ConsoleFixture fixture;
  console::Console& console = fixture.console;
  for (auto _ : bench) {
    bench::drawWideChart(console);
    benchmark::DoNotOptimize(console.display().graphics.dot(383, 100));
    console.setScreenMode(0);
  }
}
BENCHMARK(wholeChart)->Unit(benchmark::kMicrosecond);

void picture(benchmark::State& bench, console::render::Format format) {
  console::testing::ConsoleFixture fixture;
  bench::drawWideChart(fixture.console);
  const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  for (auto _ : bench) {
    const console::render::WriteError error = console::render::writeChartPicture(
        sink, format, console::render::kDefaultChartSize, fixture.console.display().graphics);
    if (error) bench.SkipWithError(error.reason.c_str());
  }
  ::close(sink);
}
BENCHMARK_CAPTURE(picture, svg, console::render::Format::Svg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(picture, png, console::render::Format::Png)->Unit(benchmark::kMillisecond);

// The same picture as RGBA pixels, without the PNG's compression.
void pixels(benchmark::State& bench) {
  console::testing::ConsoleFixture fixture;
  bench::drawWideChart(fixture.console);
  for (auto _ : bench) {
    benchmark::DoNotOptimize(console::render::chartRgba(console::render::kDefaultChartSize,
                                                        fixture.console.display().graphics));
  }
}
BENCHMARK(pixels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
