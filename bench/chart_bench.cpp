// A whole spur chart: orders 2 to 20, two filters, a wide delta: the dialogue's derived values,
// the frame and every spur line with its labels and legend.
#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_MAIN();
