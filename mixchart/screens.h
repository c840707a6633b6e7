// The screens of mixchart. Each screen is a function that takes the state and the console and
// returns the next screen; the program loop runs them until Exit, so no call chain grows however
// long the user goes round the menus.
#pragma once

#include "console/model/console.h"
#include "mixchart/state.h"

namespace mixchart {

enum class Screen {
  MainMenu,
  FixedMenu,
  OrderRange,
  PrintPlotMenu,
  Report,
  PlotStart,   // the plot dialogue from its first line
  PlotAxis,    // the plot dialogue from the axis entry
  PlotFilter,  // the plot dialogue from the filter entry
  Chart,       // draws the chart, waits for a key, shows the plot menu
  Information,
  Exit,
};

Screen mainMenu(State& state, console::Console& console);
Screen fixedMenu(State& state, console::Console& console);
Screen orderRange(State& state, console::Console& console);
Screen printPlotMenu(State& state, console::Console& console);
Screen report(State& state, console::Console& console);
Screen plotDialogue(Screen entry, State& state, console::Console& console);
Screen chart(State& state, console::Console& console);
// The menu the chart screen shows on the text screen once the chart is left.
Screen plotMenu(State& state, console::Console& console);
Screen information(State& state, console::Console& console);

// Runs one screen and returns the next.
Screen run(Screen screen, State& state, console::Console& console);

// The whole program on one console, from the main menu to choice 6.
void runProgram(console::Console& console);

}  // namespace mixchart
