// The plot menu after a chart: re-plot with new filter data, with new axes, or the main menu.
#include "mixchart/screens.h"

namespace mixchart {

Screen plotMenu(State& state, console::Console& console) {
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
