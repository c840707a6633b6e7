// The PRINT/PLOT DATA MENU: the chart, the report at one frequency, or back to the start.
#include "mixchart/screens.h"

namespace mixchart {

Screen printPlotMenu(State& state, console::Console& console) {
  console.setPlace("the print/plot data menu");
  console.clearScreen();
  console.print(">>>>>>>>>>>>>> PRINT/PLOT DATA MENU <<<<<<<<<<<<<<<<<<<");
  console.print("");
  console.print("           1 = CALCULATE AND PLOT DATA");
  console.print("           2 = CALCULATE AND PRINT DATA AT ONE FREQ");
  console.print("           3 = START PROGRAM AT BEGINNING");
  state.menuChoice = console.inputReal("TYPE IN YOUR CHOICE, AND PRESS RETURN", true);
  console.clearScreen();
  if (state.menuChoice == 1) return Screen::PlotStart;
  if (state.menuChoice == 2) return Screen::Report;
  if (state.menuChoice == 3) return Screen::MainMenu;
  return Screen::PrintPlotMenu;
}

}  // namespace mixchart
