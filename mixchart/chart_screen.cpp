// The chart screen: draws the chart, waits for a key while it is shown, goes back to the text
// screen and shows the plot menu.
#include "mixchart/chart.h"
#include "mixchart/screens.h"

namespace mixchart {

Screen chart(State& state, console::Console& console) {
  console.setPlace("the spur chart");
  drawChart(state, console);
  // Any key ends the chart; it is taken whole, so nothing of it reaches the menu.
  console.waitKey();
  console.setScreenMode(0);
  return plotMenu(state, console);
}

}  // namespace mixchart
