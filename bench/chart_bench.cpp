// A whole spur chart: orders 2 to 20, two filters, a wide delta: the dialogue's derived values,
// the frame and every spur line with its labels and legend.
#include <benchmark/benchmark.h>

#include "bench/wide_chart.h"
#include "console/testing/console_fixture.h"
#include "mixchart/chart.h"

namespace {

void wholeChart(benchmark::State& bench) {
  console::testing::ConsoleFixture fixture;
  console::Console& console = fixture.console;
  for (auto _ : bench) {
    mixchart::State state = bench::wideChart();
    mixchart::computeSecondaryScale(state);
    state.outline1 = mixchart::filterOutline(state, state.bandwidth1);
    state.outline2 = mixchart::filterOutline(state, state.bandwidth2);
    mixchart::drawChart(state, console);
    benchmark::DoNotOptimize(console.display().graphics.dot(383, 100));
    console.setScreenMode(0);
  }
}
BENCHMARK(wholeChart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
