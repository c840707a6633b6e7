// The plot dialogue: the axis limits, the spur delta and the filters, from its start, from the
// axis entry or from the filter entry; it ends with the silent read that starts the chart.
#include "mixchart/chart.h"
#include "mixchart/screens.h"
#include "mixchart/state_setup.h"

namespace mixchart {
namespace {

using console::End;

bool filtersWanted(const State& state) {
  return state.filterCount == 1 || state.filterCount == 2;
}

void printHeader(const State& state, console::Console& console) {
  console.clearScreen();
  console.print(state.modeTitle, End::None);
  console.print("  ", End::None);
  console.print(state.fixedCaption, End::None);
  console.print(state.fixedFreq);
  console.print("");
  console.print("PLEASE SPECIFY BELOW THE MAXIMUM AND MINIMUM INPUT FREQUENCIES");
  console.print("OVER WHICH THE SPURIOUS RESPONSES WILL BE PLOTTED. THESE WILL BE");
  console.print("THE LIMITS ON THE X AXIS OF THE PLOT.");
  console.print("");
  console.print("WITH THE OPTIONS SELECTED, THE X AXIS WILL BE THE");
  console.print("     MIXER ", End::None);
  console.print(state.variableWord, End::None);
  console.print(" FREQUENCY");
}

// The limits; false when they are refused and have to be asked again.
bool askLimits(State& state, console::Console& console) {
  console.print("");
  state.plotMin = console.inputReal("       MINIMUM PLOT FREQUENCY= ", false);
  state.plotMax = console.inputReal("       MAXIMUM PLOT FREQUENCY= ", false);
  if (state.plotMin >= state.plotMax) {
    console.print("THE MINIMUM FREQ MUST BE LESS THAN THE MAXIMUM FREQ.");
    state.scratchAnswer = console.inputReal("PRESS RETURN/ENTER TO RESUME", false);
    return false;
  }
  console.print("");
  derivePlotScales(state);
  return true;
}

void askDelta(State& state, console::Console& console) {
  console.print("PLEASE SPECIFY THE MAXIMUM FREQ DIFFERENCE BETWEEN THE SPUR FREQ");
  console.print("AND THE VARIABLE FREQ ON THE X AXIS. THIS DELTA FREQ WILL SET THE");
  console.print("       +/- LIMITS ON THE Y AXIS OF THE PLOT.");
  console.print("");
  // The chart scales every offset by the delta: a delta of 0 is asked again.
  for (;;) {
    state.spurDelta = console.inputReal("         SPUR DELTA FREQ= ", true);
    if (state.spurDelta != 0) return;
    console.print("THE SPUR DELTA FREQ MUST NOT BE ZERO.");
  }
}

void askFilters(State& state, console::Console& console) {
  console.print("");
  console.print("PLEASE SPECIFY BELOW IF YOU WISH TO PLOT ONE TWO OR NO");
  console.print("FILTER RESPONSES ON THE SPURIOUS CHART. THE RESPONSES");
  console.print("WILL USE THE SAME CENTER FREQUENCY.");
  console.print("");
  state.filterCount =
      console.inputReal("   ENTER 0 FOR N0 FILTER PLOT, 1 FOR 1 PLOT, 2 FOR 2 PLOTS: ", false);
  if (!filtersWanted(state)) return;
  const bool second = state.filterCount == 2;
  console.print("");
  const float center = console.inputReal("       ENTER FILTER CENTER FREQ: ", false);
  const float bandwidth1 = console.inputReal("       ENTER FIRST FILTER BANDWIDTH: ", false);
  // The first outline is worked out before the second bandwidth is asked, so that a fault in it
  // is reported there.
  setFilters(state, center, bandwidth1);
  if (second) {
    setFilters(state, center, bandwidth1,
               console.inputReal("       ENTER SECOND FILTER BANDWIDTH: ", false));
  }
}

void awaitStart(State& state, console::Console& console) {
  console.print("WHEN THE PLOT IS COMPLETED, PRESS 'PRINT SCREEN'KEY TO SEND THE PLOT");
  console.print("TO THE PRINTER.");
  console.print("PRESS ANY KEY TO LEAVE PLOT AND RETURN TO THE MENU.");
  console.print("        PRESS RETURN OR ENTER TO START PLOT.");
  state.scratchAnswer = console.inputReal("", false);
}

}  // namespace

Screen plotDialogue(Screen entry, State& state, console::Console& console) {
  console.setPlace("the plot dialogue");
  if (entry == Screen::PlotStart) printHeader(state, console);
  if (entry != Screen::PlotFilter) {
    // Refused limits go back to the axis entry, below what is on the screen.
    if (!askLimits(state, console)) return Screen::PlotAxis;
    askDelta(state, console);
  }
  askFilters(state, console);
  awaitStart(state, console);
  return Screen::Chart;
}

}  // namespace mixchart
