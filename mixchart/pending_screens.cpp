// Screens still to come: until they exist they lead back to the menus.
#include "mixchart/screens.h"

namespace mixchart {

Screen plotDialogue(Screen, State&, console::Console&) {
  return Screen::PrintPlotMenu;
}
Screen chart(State&, console::Console&) {
  return Screen::MainMenu;
}
Screen information(State&, console::Console&) {
  return Screen::MainMenu;
}

}  // namespace mixchart
