// A frequency plan of 10,000 candidates: a receiver tuning 900 to 1000 behind a preselector of
// that band, the IF candidates from 60 in steps of 1/512, at orders 2 to 15 over every product,
// with and without levels; and one candidate's whole spur-free analysis at orders 2 to 20.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "mixchart/frequency_plan.h"
#include "mixchart/state_setup.h"

namespace {

mixchart::FreeBandQuestion receiver(float maxOrder) {
  mixchart::State state;
  mixchart::setConversionType(state, 1);
  mixchart::setFixedFrequency(state, mixchart::FixedFrequency::Output, 60);
  state.minOrder = 2;
  state.maxOrder = maxOrder;
  mixchart::FreeBandQuestion question;
  question.mixer = mixchart::mixerOf(state);
  question.fixedFreq = 60;
  question.from = 900;
  question.to = 1000;
  // The band 900 to 1000: its geometric centre and its width.
  question.band = mixchart::filterBand(std::sqrt(900.0 * 1000.0), 100);
  return question;
}

// Levels in the shape of a spur table: known up to the seventh harmonics.
std::optional<double> tableLike(int n, int m) {
  if (std::abs(n) > 7 || std::abs(m) > 7) return std::nullopt;
  return -10.0 * std::abs(n) - 4.0 * std::abs(m) - 20.0;
}

void plan(benchmark::State& bench, bool levels) {
  mixchart::FreeBandQuestion question = receiver(15);
  if (levels) question.level = tableLike;
  const std::vector<double> candidates =
      mixchart::planCandidates(60, 60 + 9999.0f / 512, 1.0f / 512, 100000);
  if (candidates.size() != 10000) bench.SkipWithError("not 10,000 candidates");
  for (auto _ : bench) benchmark::DoNotOptimize(mixchart::rankPlans(question, candidates));
}
BENCHMARK_CAPTURE(plan, orders_2_15, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plan, orders_2_15_levels, true)->Unit(benchmark::kMillisecond);

void freeBands(benchmark::State& bench) {
  const mixchart::FreeBandQuestion question = receiver(20);
  for (auto _ : bench) benchmark::DoNotOptimize(mixchart::findFreeBands(question));
}
BENCHMARK(freeBands)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
