// The screen loop of mixchart.
#include "mixchart/screens.h"

namespace mixchart {

// Each screen does its work and returns the screen to go to next, and runProgram repeats this
// until Exit. One State lives through the whole loop, so answers given on one screen are there for
// the next. The three plot entries share plotDialogue, which is told the screen to know where to
// begin.
Screen run(Screen screen, State& state, console::Console& console) {
  // Ctrl-Break is looked for before every step.
  console.checkBreak();
  switch (screen) {
    case Screen::MainMenu:
      return mainMenu(state, console);
    case Screen::FixedMenu:
      return fixedMenu(state, console);
    case Screen::OrderRange:
      return orderRange(state, console);
    case Screen::PrintPlotMenu:
      return printPlotMenu(state, console);
    case Screen::Report:
      return report(state, console);
    case Screen::PlotStart:
    case Screen::PlotAxis:
    case Screen::PlotFilter:
      return plotDialogue(screen, state, console);
    case Screen::Chart:
      return chart(state, console);
    case Screen::Information:
      return information(state, console);
    case Screen::Exit:
      break;
  }
  return Screen::Exit;
}

void runProgram(console::Console& console) {
  State state;
  Screen next = Screen::MainMenu;
  while (next != Screen::Exit) next = run(next, state, console);
}

}  // namespace mixchart
