// The walk over the spur products of a chart that hands each line to the drawing step, and the
// whole chart.
#include "mixchart/chart.h"
#include "mixchart/state_setup.h"

namespace mixchart {

Lettering drawSpurLines(const Mixer& mixer, const ChartAxes& axes, console::Console& console,
                        ProductSigns signs) {
  Lettering lettering;
  forEachSpurProduct(
      mixer,
      [&](std::int16_t n, std::int16_t m) {
        console.checkBreak();
        if (const std::optional<ChartLine> line = chartLine(mixer, axes, n, m))
          drawSpurProduct(lettering, console, *line);
      },
      signs);
  return lettering;
}

Lettering drawChart(const State& state, console::Console& console, ProductSigns signs) {
  drawChartFrame(state, console);
  return drawSpurLines(mixerOf(state), axesOf(state), console, signs);
}

}  // namespace mixchart
