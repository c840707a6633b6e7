// A whole spur chart: orders 2 to 20, two filters, a wide delta: the dialogue's derived values,
// the frame and every spur line with its labels and legend; and that chart's display list drawn
// as an SVG and a PNG picture of 1600x1000 (written to /dev/null).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "console/render/chart_picture.h"
#include "console/testing/console_fixture.h"
#include "mixchart/chart.h"
#include "mixchart/state.h"

namespace {

mixchart::State wideChart() {
  mixchart::State state;
  state.conversionType = 1;
  state.inputSign = 1;
  state.loSign = -1;
  state.modeTitle = "DOWNCONVERTER: Fin>LO>Fout";
  state.fixedChoice = 1;
  state.outputFreq = 10;
  state.fixedFreq = 10;
  state.fixedCaption = "FIXED OUT=";
  state.secondCaption = "LO FREQ=";
  state.formulaText = "N*Fx + M*Flo = Fout";
  state.variableWord = "INPUT";
  state.minOrder = 2;
  state.maxOrder = 20;
  state.plotMin = 50;
  state.plotMax = 150;
  state.plotMid = 100;
  state.spurDelta = 100;
  state.filterCount = 2;
  state.filterCenter = 100;
  state.bandwidth1 = 10;
  state.bandwidth2 = 20;
  return state;
}

void wholeChart(benchmark::State& bench) {
  console::testing::ConsoleFixture fixture;
  console::Console& console = fixture.console;
  for (auto _ : bench) {
    mixchart::State state = wideChart();
    mixchart::computeSecondaryScale(state);
    state.outline1 = mixchart::filterOutline(state, state.bandwidth1);
    state.outline2 = mixchart::filterOutline(state, state.bandwidth2);
    mixchart::drawChart(state, console);
    benchmark::DoNotOptimize(console.display().graphics.dot(383, 100));
    console.setScreenMode(0);
  }
}
BENCHMARK(wholeChart)->Unit(benchmark::kMicrosecond);

// The chart drawn once on the fixture's screen, for the pictures.
void drawWideChart(console::Console& console) {
  mixchart::State state = wideChart();
  mixchart::computeSecondaryScale(state);
  state.outline1 = mixchart::filterOutline(state, state.bandwidth1);
  state.outline2 = mixchart::filterOutline(state, state.bandwidth2);
  mixchart::drawChart(state, console);
}

void picture(benchmark::State& bench, console::render::Format format) {
  console::testing::ConsoleFixture fixture;
  drawWideChart(fixture.console);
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
  drawWideChart(fixture.console);
  for (auto _ : bench) {
    benchmark::DoNotOptimize(console::render::chartRgba(console::render::kDefaultChartSize,
                                                        fixture.console.display().graphics));
  }
}
BENCHMARK(pixels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
