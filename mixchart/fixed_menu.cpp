// The fixed-frequency menu: which of output, LO and input is fixed, and its frequency.
#include <string_view>

#include "mixchart/screens.h"

namespace mixchart {
namespace {

// The texts that go with each spur case.
struct SpurCaseTexts {
  std::string_view fixedCode;
  std::string_view fixedCaption;
  std::string_view secondCaption;
  std::string_view formulaText;
  std::string_view variableWord;
  std::string_view variableSymbol;
};

constexpr SpurCaseTexts kFixedOut = {"FXDOUT", "FIXED OUT=", "LO FREQ=", "N*Fx + M*Flo = Fout",
                                     "INPUT",  "Fin"};
constexpr SpurCaseTexts kFixedLo1 = {"FXDLO1", "FIXED LO=", "OUT FREQ=", "N*Fx + M*Flo = Fout",
                                     "INPUT",  "Fin"};
constexpr SpurCaseTexts kFixedLo2 = {"FXDLO2", "FIXED LO=", "IN FREQ=", "Fx = N*Fin + M*Flo",
                                     "OUTPUT", "Fout"};
constexpr SpurCaseTexts kFixedIn = {"FXDIN",  "FIXED IN=", "LO FREQ=", "Fx = N*Fin + M*Flo",
                                    "OUTPUT", "Fout"};

void setTexts(State& state, const SpurCaseTexts& texts) {
  state.fixedCode = texts.fixedCode;
  state.fixedCaption = texts.fixedCaption;
  state.secondCaption = texts.secondCaption;
  state.formulaText = texts.formulaText;
  state.variableWord = texts.variableWord;
  state.variableSymbol = texts.variableSymbol;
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
  if (state.fixedChoice == 1) {
    console.print("");
    state.outputFreq = console.inputReal("        TYPE IN THE OUTPUT FREQ: ", false);
    setTexts(state, kFixedOut);
    state.fixedFreq = state.outputFreq;
  } else if (state.fixedChoice == 2) {
    state.loFreq = console.inputReal("TYPE IN THE LO FREQ ", false);
    const bool downConverter = state.conversionType == 1 || state.conversionType == 2;
    setTexts(state, downConverter ? kFixedLo1 : kFixedLo2);
    state.fixedFreq = state.loFreq;
  } else if (state.fixedChoice == 3) {
    state.inputFreq = console.inputReal("TYPE IN THE INPUT FREQ ", false);
    setTexts(state, kFixedIn);
    state.fixedFreq = state.inputFreq;
  } else {
    return Screen::FixedMenu;
  }
  return Screen::OrderRange;
}

}  // namespace mixchart
