// The chart the benchmarks draw: orders 2 to 20, two filters, a wide delta: the state as the plot
// dialogue leaves it, its derived values included, and the chart drawn from it.
#pragma once

#include "console/model/console.h"
#include "mixchart/chart.h"
#include "mixchart/state.h"
#include "mixchart/state_setup.h"

namespace bench {

inline mixchart::State wideChart() {
  mixchart::State state;
  mixchart::setConversionType(state, 1);
  mixchart::setFixedFrequency(state, mixchart::FixedFrequency::Output, 10);
  state.minOrder = 2;
  state.maxOrder = 20;
  state.plotMin = 50;
  state.plotMax = 150;
  state.spurDelta = 100;
  mixchart::derivePlotScales(state);
  mixchart::setFilters(state, 100, 10, 20);
  return state;
}

// The chart drawn on the console's screen.
inline void drawWideChart(console::Console& console) {
  mixchart::drawChart(wideChart(), console);
}

}  // namespace bench
