// The chart the benchmarks draw: orders 2 to 20, two filters, a wide delta: the state as the plot
// dialogue leaves it, and the chart drawn from it.
#pragma once

#include "console/model/console.h"
#include "mixchart/chart.h"
#include "mixchart/state.h"

namespace bench {

inline mixchart::State wideChart() {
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

// The chart drawn on the console's screen, its derived values first, as the chart screen draws it.
inline void drawWideChart(console::Console& console) {
  mixchart::State state = wideChart();
  mixchart::computeSecondaryScale(state);
  state.outline1 = mixchart::filterOutline(state, state.bandwidth1);
  state.outline2 = mixchart::filterOutline(state, state.bandwidth2);
  mixchart::drawChart(state, console);
}

}  // namespace bench
