// The screen loop of loopcalc and its reset.
#include "loopcalc/screens.h"

namespace loopcalc {

// Moves the program from screen to screen: runProgram owns the one State and passes it to run,
// which calls the current screen and hands back the next. The loop has no exit, so only an
// exception leaves it. resetAll overwrites the state in place, so references to it stay valid.
void resetAll(State& state, console::Console& console) {
  state = State{};
  console.closePrinter();
}

Screen run(Screen screen, State& state, console::Console& console) {
  switch (screen) {
    case Screen::Start:
      return programStart(state, console);
    case Screen::FirstMenu:
      return firstMenu(state, console);
    case Screen::StabilityEntry:
      return stabilityEntry(state, console);
    case Screen::FilterMenu:
      return filterMenu(state, console);
    case Screen::TEntry:
      return tEntry(state, console);
    case Screen::REntry:
      return rEntry(state, console);
    case Screen::GainEntry:
      return gainEntry(state, console);
    case Screen::SweepPrompt:
      return sweepPrompt(state, console);
    case Screen::LoopEntry:
      return loopEntry(state, console);
    case Screen::NextMenu:
      return nextMenu(state, console);
  }
  // Reached only by a value outside the enumerators.
  return Screen::Start;
}

void runProgram(console::Console& console) {
  State state;
  Screen next = Screen::Start;
  for (;;) next = run(next, state, console);
}

}  // namespace loopcalc
