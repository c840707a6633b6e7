// The stability sweep: the arithmetic of one row, and whole sweeps of 100,000 rows through the
// console to a printer and a screen that discard what they get.
#include <benchmark/benchmark.h>

#include "console/model/console.h"
#include "console/testing/scripted_terminal.h"
#include "loopcalc/state.h"
#include "loopcalc/sweep.h"
#include "loopcalc/test_support.h"

namespace {

// A printer that keeps nothing.
class NullPrinter final : public console::PrinterSink {
 public:
  void open() override {}
  void write(std::string_view) override {}
  void close() override {}
};

// The worked design of the stability example, swept from 10 Hz to 100 kHz in 100,000 rows.
loopcalc::State design() {
  loopcalc::State state;
  loopcalc::testing::setExampleLoop(state);
  state.range.startHz = 10;
  state.range.stopHz = 1E5f;
  state.range.stepsPerDecade = 24999.75f;
  return state;
}

void sweepRowArithmetic(benchmark::State& bench) {
  const loopcalc::State state = design();
  const loopcalc::Loop& loop = state.loop;
  const loopcalc::SweepRange& range = state.range;
  float step = 0;
  for (auto _ : bench) {
    const loopcalc::Row row = loopcalc::sweepRow(loop, range, static_cast<double>(step));
    step = step < 99999 ? step + 1 : 0;
    benchmark::DoNotOptimize(row.closedLoopDb);
  }
}
BENCHMARK(sweepRowArithmetic);

void wholeSweep(benchmark::State& bench) {
  for (auto _ : bench) {
    console::testing::ScriptedTerminal terminal;
    NullPrinter printer;
    console::Console console(terminal, printer);
    loopcalc::State state = design();
    loopcalc::sweep(state, console);
    benchmark::DoNotOptimize(terminal.transcript().size());
  }
}
BENCHMARK(wholeSweep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
