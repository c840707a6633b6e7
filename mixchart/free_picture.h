// The picture of mixchart free: the spur chart of the range (as the chart command draws it from
// --from to --to with a delta of the bandwidth and the one filter), with each interval shaded
// inside the filter's outline: light green where it is free, light red where products intrude.
#pragma once

#include "console/model/console.h"
#include "mixchart/band_inputs.h"
#include "mixchart/spur_free.h"

namespace mixchart {

// The state of that chart: the inputs' own, with spurDelta the bandwidth and the one filter.
State freeChartState(const BandInputs& inputs);

// Draws the chart and the shading on the console's graphics screen. The lines are the products of
// the analysis: the same set, and those the threshold leaves out are left out of the chart too.
void drawFreeChart(const BandInputs& inputs, const FreeBands& bands, console::Console& console);

}  // namespace mixchart
