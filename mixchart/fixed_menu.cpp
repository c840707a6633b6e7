// The fixed-frequency menu: which of output, LO and input is fixed, and its frequency.
#include "mixchart/screens.h"
#include "mixchart/state_setup.h"

namespace mixchart {
namespace {

const char* prompt(FixedFrequency which) {
  switch (which) {
    case FixedFrequency::Output:
      return "        TYPE IN THE OUTPUT FREQ: ";
    case FixedFrequency::Lo:
      return "TYPE IN THE LO FREQ ";
    case FixedFrequency::Input:
      break;
  }
  return "TYPE IN THE INPUT FREQ ";
}

}  // namespace

Screen fixedMenu(State& state, console::Console& console) {
  console.setPlace("the fixed-frequency menu");
  console.clearScreen();
  console.print(std::string("               ") + state.modeTitle);
  console.print("");
  console.print("        PLEASE INDICATE BELOW WHICH OF THE INDICATED");
  console.print("        PARAMETERS IS A FIXED FREQUENCY");
  console.print("");
  console.print("        TYPE IN YOUR CHOICE AND PRESS RETURN OR ENTER");
  console.print("");
  state.fixedChoice = console.inputReal("        1=FIXED OUTPUT 2=FIXED LO  3=FIXED INPUT ", false);
  const std::optional<FixedFrequency> which = fixedFrequencyOfChoice(state.fixedChoice);
  if (!which) return Screen::FixedMenu;
  if (*which == FixedFrequency::Output) console.print("");
  setFixedFrequency(state, *which, console.inputReal(prompt(*which), false));
  return Screen::OrderRange;
}

}  // namespace mixchart
