// The fixed-frequency menu: which of output, LO and input is fixed, and its frequency.
#include "mixchart/screens.h"
#include "mixchart/state_setup.h"

namespace mixchart {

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
  if (state.fixedChoice == 1) {
    console.print("");
    setFixedFrequency(state, FixedFrequency::Output,
                      console.inputReal("        TYPE IN THE OUTPUT FREQ: ", false));
  } else if (state.fixedChoice == 2) {
    setFixedFrequency(state, FixedFrequency::Lo, console.inputReal("TYPE IN THE LO FREQ ", false));
  } else if (state.fixedChoice == 3) {
    setFixedFrequency(state, FixedFrequency::Input,
                      console.inputReal("TYPE IN THE INPUT FREQ ", false));
  } else {
    return Screen::FixedMenu;
  }
  return Screen::OrderRange;
}

}  // namespace mixchart
