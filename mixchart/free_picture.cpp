// The chart of the range with its free and intruded intervals shaded.
#include "mixchart/free_picture.h"

#include <array>

#include "mixchart/chart.h"
#include "mixchart/spur_levels.h"
#include "mixchart/state_setup.h"

namespace mixchart {

State freeChartState(const BandInputs& inputs) {
  State state = inputs.mixer.state;
  state.spurDelta = inputs.bandwidth;
  setFilters(state, inputs.filterCenter, inputs.bandwidth);
  return state;
}

void drawFreeChart(const BandInputs& inputs, const FreeBands& bands, console::Console& console) {
  const State state = freeChartState(inputs);
  const FreeBandQuestion& question = inputs.question;
  LineLevels levels;
  if (question.level && question.threshold) {
    levels.keep = [&question](const ChartLine& line) {
      return keptByThreshold(question.level(line.n, line.m), question.threshold);
    };
  }
  drawChart(state, console, question.signs, levels);

  // Chart units: x from plotMin (0) to plotMax (100), the offset from -delta (0) to +delta (100).
  const double plotMin = console::wide(state.plotMin);
  const double span = console::wide(state.plotMax) - plotMin;
  const double delta = console::wide(state.spurDelta);
  const auto point = [&](double x, double offset) {
    return console::Point{(x - plotMin) / span * 100, offset / delta * 50 + 50};
  };
  // Inside the outline at x the offsets run from L - x (the spur at L) to U - x (at U), so any
  // stretch of x is a four-cornered area: one for each run of free or of intruded intervals, with
  // no seam between intervals of the same shade.
  const Band& band = question.band;
  const std::vector<FreeInterval>& intervals = bands.intervals;
  for (std::size_t first = 0; first < intervals.size();) {
    const bool free = intervals[first].intruders.empty();
    std::size_t end = first + 1;
    while (end < intervals.size() && intervals[end].intruders.empty() == free) ++end;
    const double x1 = intervals[first].x1;
    const double x2 = intervals[end - 1].x2;
    console.setDrawTag({free ? console::DrawRole::FreeBand : console::DrawRole::IntrudedBand});
    console.fillArea(
        std::array<console::Point, 4>{point(x1, band.lower - x1), point(x1, band.upper - x1),
                                      point(x2, band.upper - x2), point(x2, band.lower - x2)});
    first = end;
  }
  console.setDrawTag({});
}

}  // namespace mixchart
