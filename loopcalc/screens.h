// The screens of loopcalc. Each screen is a function that takes the state and the console and
// returns the next screen; the program loop runs them for as long as the program runs, so no call
// chain grows however often the user goes round the menus.
#pragma once

#include "console/model/console.h"
#include "loopcalc/state.h"

namespace loopcalc {

enum class Screen {
  Start,           // clears the screen, writes the log heading and the banners
  FirstMenu,       // L: loop calculation, S: stability analysis
  StabilityEntry,  // resets everything, then the filter entry menu
  FilterMenu,      // T: time constants, R: components
  TEntry,
  REntry,
  GainEntry,    // K1, K2, N and the op amp and VCO responses
  SweepPrompt,  // asks for a range and sweeps it, again and again
  LoopEntry,    // the six design values, then the loop calculation
  NextMenu,     // A: another calculation, S: stability analysis
};

Screen programStart(State& state, console::Console& console);
Screen firstMenu(State& state, console::Console& console);
Screen stabilityEntry(State& state, console::Console& console);
Screen filterMenu(State& state, console::Console& console);
Screen tEntry(State& state, console::Console& console);
Screen rEntry(State& state, console::Console& console);
Screen gainEntry(State& state, console::Console& console);
Screen sweepPrompt(State& state, console::Console& console);
Screen loopEntry(State& state, console::Console& console);
Screen nextMenu(State& state, console::Console& console);

// Every real back to 0 and every text empty; the printer channel is closed and opens again with
// the next printed item.
void resetAll(State& state, console::Console& console);

// Runs one screen and returns the next.
Screen run(Screen screen, State& state, console::Console& console);

// The whole program on one console. It never ends by itself: only Ctrl-Break (or the end of
// input) and fatal errors end it, as exceptions that the driver reports.
[[noreturn]] void runProgram(console::Console& console);

}  // namespace loopcalc
