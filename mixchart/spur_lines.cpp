// The walk over the chart's lettered lines, which hands each line to the drawing step, and the
// whole chart.
#include "mixchart/chart.h"
#include "mixchart/state_setup.h"

namespace mixchart {

// Walks the mixer's products, letters the lines that are left and draws them. drawChart draws the
// frame first, then drawSpurLines supplies the break check, the filter and the drawing step to
// this walk.
void forEachDrawnLine(const Mixer& mixer, const ChartAxes& axes, ProductSigns signs,
                      const std::function<void(float code, const ChartLine& line)>& visit,
                      const LineWalkHooks& hooks) {
  // 65 is the character code of A.
  float code = 65;
  forEachSpurProduct(
      mixer,
      [&](std::int16_t n, std::int16_t m) {
        if (hooks.beforeEachProduct) hooks.beforeEachProduct();
        const std::optional<ChartLine> line = chartLine(mixer, axes, n, m);
        // Returning before the code advances lets the next line take the letter: if the second
        // line is dropped, the third becomes B.
        if (!line || !line->segment || (hooks.keep && !hooks.keep(*line))) return;
        visit(code, *line);
        code = nextLabelCode(code);
      },
      signs);
}

Lettering drawSpurLines(const Mixer& mixer, const ChartAxes& axes, console::Console& console,
                        ProductSigns signs, const LineLevels& levels) {
  Lettering lettering;
  LineWalkHooks hooks;
  hooks.beforeEachProduct = [&console] { console.checkBreak(); };
  hooks.keep = levels.keep;
  forEachDrawnLine(
      mixer, axes, signs,
      [&](float code, const ChartLine& line) {
        // Set before each drawing call, which letters the line from it.
        lettering.labelCode = code;
        drawSpurProduct(lettering, console, line, levels.band ? levels.band(line) : 0);
      },
      hooks);
  return lettering;
}

Lettering drawChart(const State& state, console::Console& console, ProductSigns signs,
                    const LineLevels& levels) {
  drawChartFrame(state, console);
  return drawSpurLines(mixerOf(state), axesOf(state), console, signs, levels);
}

}  // namespace mixchart
