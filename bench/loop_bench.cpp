// The stability sweep: the arithmetic of one row, and whole sweeps of 100,000 rows through the
// console to a printer and a screen that discard what they get; a charge-pump sweep of as many
// rows, and the spread of a charge-pump design's parts over 1000 trials.
#include <benchmark/benchmark.h>

#include "console/model/console.h"
#include "console/testing/scripted_terminal.h"
#include "loopcalc/charge_pump_sweep.h"
#include "loopcalc/part_spread.h"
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

// The worked third-order charge-pump loop swept from 100 Hz to 1 MHz in 100,001 rows, with its
// margins bisected to a relative 1e-12.
void chargePumpSweep(benchmark::State& bench) {
  const loopcalc::ChargePumpParts parts{3,          5E-3,       50E6,    1000,   10.9426E-9,
                                        168.761E-9, 1.41904E-9, 262.915, 1903.97};
  for (auto _ : bench) {
    loopcalc::ChargePumpSweep sweep(parts, 100, 1E6, 25000);
    double last = 0;
    sweep.run([&last](const loopcalc::PreciseRow& row) { last = row.closedLoopDb; });
    benchmark::DoNotOptimize(last);
    benchmark::DoNotOptimize(sweep.margins().crossoverHz);
  }
}
BENCHMARK(chargePumpSweep)->Unit(benchmark::kMillisecond);

// The spread of the worked design's E24 parts over 1000 trials, each a crossover found to 1e-12.
void partSpread(benchmark::State& bench) {
  const loopcalc::ChargePumpParts parts{3, 5E-3, 50E6, 1000, 11E-9, 160E-9, 1.5E-9, 270, 2000};
  const std::vector<loopcalc::DrawnPart> drawn{
      {parts.c1, 0.05}, {parts.c2, 0.05}, {parts.c3, 0.05}, {parts.r2, 0.01}, {parts.r3, 0.01}};
  for (auto _ : bench) {
    const loopcalc::LoopSpread spread =
        loopcalc::spreadOf(drawn, 1000, 1, [&parts](const std::vector<double>& p) {
          loopcalc::ChargePumpParts trial = parts;
          trial.c1 = p[0];
          trial.c2 = p[1];
          trial.c3 = p[2];
          trial.r2 = p[3];
          trial.r3 = p[4];
          return loopcalc::exactCrossover(loopcalc::chargePumpOpenLoop(trial), 1E4);
        });
    benchmark::DoNotOptimize(spread.crossoverHz.median);
  }
}
BENCHMARK(partSpread)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
