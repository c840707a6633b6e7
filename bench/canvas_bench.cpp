// The graphics canvas at the pace of a spur chart: the frame, the dashed grid and a few hundred
// lines across the whole plot, drawn on a cleared screen in the chart's world window.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "console/model/graphics_screen.h"

namespace {

using console::GraphicsScreen;
using console::Point;

struct Line {
  Point from, to;
};

// Lines from the left edge of the plot to its right edge at random heights, some reaching beyond
// the plot and the screen.
std::vector<Line> fullWidthLines(int count) {
  std::mt19937 random(1);
  std::uniform_real_distribution<double> height(-30, 130);
  std::vector<Line> lines;
  for (int i = 0; i < count; ++i) lines.push_back({{0, height(random)}, {100, height(random)}});
  return lines;
}

void drawChart(GraphicsScreen& screen, const std::vector<Line>& lines) {
  screen.clear();
  screen.setWorldWindow(-40, -20, 110, 120);
  screen.drawBox({0, 0}, {100, 100});
  for (int i = 1; i <= 9; ++i) {
    screen.drawLine({10.0 * i, 0}, {10.0 * i, 100}, 1, 0xF0F0);
    screen.drawLine({0, 10.0 * i}, {100, 10.0 * i}, 1, 0xFF00);
  }
  for (const Line& line : lines) screen.drawLine(line.from, line.to);
}

void BM_ChartFrameGridAnd400Lines(benchmark::State& state) {
  GraphicsScreen screen;
  const std::vector<Line> lines = fullWidthLines(400);
  for (auto _ : state) {
    drawChart(screen, lines);
    benchmark::DoNotOptimize(screen.dot(320, 100));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ChartFrameGridAnd400Lines)->Unit(benchmark::kMicrosecond);

// One line from far off the screen: the cost of entering it is independent of the distance.
void BM_LineFromFarOff(benchmark::State& state) {
  GraphicsScreen screen;
  for (auto _ : state) {
    screen.drawLine({-1e8, -3e7}, {639, 150});
    benchmark::ClobberMemory();
    // The display list keeps every line until the screen is cleared; now and then it is.
    if (screen.displayList().size() == 4096) {
      state.PauseTiming();
      screen.clear();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_LineFromFarOff);

}  // namespace

BENCHMARK_MAIN();
