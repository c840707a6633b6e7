// The chart screen: draws the chart, waits for a key while it is shown, goes back to the text
// screen and shows the plot menu, which re-plots with new filter data, with new axes, or leads to
// the main menu.
#include "mixchart/chart.h"
#include "mixchart/screens.h"

namespace mixchart {

Screen chart(State& state, console::Console& console) {
  drawChart(state, console);
  // Any key ends the chart; it is taken whole, so nothing of it reaches the menu.
  console.waitKey();
  console.setScreenMode(0);

  console.setPlace("the plot menu");
  console.print("          PLOT MENU");
  console.print("    1 = RETURN TO MAIN MENU");
  console.print("    2 = ENTER NEW FILTER DATA AND RE-PLOT");
  console.print("    3 = ENTER NEW PLOT AXIS AND FILTER DATA AND RE-PLOT");
  console.print("");
  state.plotMenuChoice = console.inputReal("    YOUR CHOICE=", true);
  if (state.plotMenuChoice == 2) return Screen::PlotFilter;
  if (state.plotMenuChoice == 3) return Screen::PlotAxis;
  return Screen::MainMenu;
}

}  // namespace mixchart
