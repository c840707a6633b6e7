// The number formats and the line parser, per value and per line.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "console/model/line_parser.h"
#include "console/model/number_format.h"

namespace {

// The fixed seed gives both callers the same 1024 values on repeated runs. A mantissa within 10 of
// zero times a power from 1E-12 to 1E12 spreads the sizes widely, with both signs.
std::vector<float> sampleValues() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-12, 12);
  std::vector<float> values(1024);
  for (float& value : values) value = mantissa(random) * std::pow(10.0f, float(exponent(random)));
  return values;
}

void plainFormat(benchmark::State& state) {
  const std::vector<float> values = sampleValues();
  std::size_t i = 0;
  for (auto _ : state) {
    // The index runs on and wraps at 1024, so the iterations cycle through the sample, which is
    // built outside the timed loop.
    benchmark::DoNotOptimize(console::formatReal(values[i++ % values.size()]));
  }
}
BENCHMARK(plainFormat);

void field(benchmark::State& state, const char* templateText) {
  const std::vector<float> values = sampleValues();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(console::formatField(templateText, values[i++ % values.size()]));
  }
}
BENCHMARK_CAPTURE(field, money, "###.##");
BENCHMARK_CAPTURE(field, signed, "+###.###");
BENCHMARK_CAPTURE(field, order, "##");
BENCHMARK_CAPTURE(field, legend, "+##");

void parseLine(benchmark::State& state) {
  // The lines take turns, so the reported time is a mean over them. Only the first has the six
  // fields that wanted names; the others have three, all of them empty in the last.
  const std::array<std::string, 4> lines = {"1E6,.5,45,1000,1E-6,100", "  -123.456e-3 , &HFF, 7",
                                            "100,10000,5", ",,"};
  const std::vector<console::ValueKind> wanted(6, console::ValueKind::Real);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& line = lines[i++ % lines.size()];
    benchmark::DoNotOptimize(console::parseLine(line, wanted));
  }
}
BENCHMARK(parseLine);

}  // namespace

BENCHMARK_MAIN();
