// The conversion-type menu at the start of the program.
#include <array>
#include <string_view>

#include "mixchart/screens.h"
#include "mixchart/state_setup.h"

namespace mixchart {
namespace {

// The numbers shown must agree with the tests in mainMenu and with what setConversionType accepts.
// The array size counts the blank lines too: a larger size prints extra empty lines, a smaller one
// does not compile.
constexpr std::array<std::string_view, 15> kMenuLines = {
    "                    MIXCHART PROGRAM",
    "",
    "****************  CONVERSION TYPE MENU  ******************",
    "",
    "   1 = LOW SIDE INJECTION, DOWN CONVERTER:   Fin>LO>Fout",
    "   2 = HIGH SIDE INJECTION, DOWN CONVERTER:  LO>Fin>Fout",
    "   3 = LOW SIDEBAND, UP CONVERTER:           LO>Fout>Fin",
    "   4 = LOW SIDE INJECTION, UP CONVERTER:     Fout>Fin>LO",
    "   5 = HIGH SIDE INJECTION, UP CONVERTER:    Fout>LO>Fin",
    "   6 = EXIT PROGRAM",
    "   7 = PROGRAM INFORMATION",
    "",
    "",
    "NOTE: USE THE SAME UNITS FOR ALL FREQUENCIES ENTERED, KHZ, MHZ, ETC.",
    "",
};

}  // namespace

Screen mainMenu(State& state, console::Console& console) {
  console.setPlace("the main menu");
  console.clearScreen();
  for (std::string_view line : kMenuLines) console.print(line);
  if (setConversionType(state, console.inputReal("TYPE YOUR SELECTION AND PRESS RETURN", false)))
    return Screen::FixedMenu;
  // These tests read the state, not the typed number, so they rely on setConversionType storing
  // the entry even when it returns false.
  if (state.conversionType == 6) return Screen::Exit;
  if (state.conversionType == 7) return Screen::Information;
  // Any other entry comes back to this menu, which clears and prints it again.
  return Screen::MainMenu;
}

}  // namespace mixchart
