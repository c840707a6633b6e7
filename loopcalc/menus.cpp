// The three letter menus and the stability entry. An answer counts only when it is exactly the
// capital letter (line entry has already dropped the blanks around it); anything else gets
// "INVALID RESPONSE" and the same menu again. Menu answers never go to the printer.
#include <string_view>

#include "loopcalc/answers.h"
#include "loopcalc/screens.h"

namespace loopcalc {
namespace {

constexpr std::string_view kInvalid = "INVALID RESPONSE";

}  // namespace

Screen firstMenu(State& state, console::Console& console) {
  console.setPlace("the first menu");
  console.print("PRESS <L> FOR LOOP PARAMETER CAL. OR <S> FOR STAB. ANALYSIS");
  state.calcChoice = answerText(console);
  if (state.calcChoice == "L") return Screen::LoopEntry;
  if (state.calcChoice == "S") return Screen::StabilityEntry;
  console.print(kInvalid);
  return Screen::FirstMenu;
}

Screen stabilityEntry(State& state, console::Console& console) {
  console.setPlace("the stability entry");
  resetAll(state, console);
  return Screen::FilterMenu;
}

Screen filterMenu(State& state, console::Console& console) {
  console.setPlace("the filter entry menu");
  console.print("PRESS <T> FOR ENTERING T1,T2,T3 OR <R> FOR R1,R2,C1,C2");
  state.entryChoice = answerText(console);
  if (state.entryChoice == "T") return Screen::TEntry;
  if (state.entryChoice == "R") return Screen::REntry;
  console.print(kInvalid);
  return Screen::FilterMenu;
}

Screen nextMenu(State& state, console::Console& console) {
  console.setPlace("the next-step menu");
  console.print("PRESS <A> FOR ANOTHER CAL OR <S> FOR STABILITY ANALYSIS");
  state.nextChoice = answerText(console);
  if (state.nextChoice == "A") {
    resetAll(state, console);
    return Screen::LoopEntry;
  }
  if (state.nextChoice == "S") return Screen::StabilityEntry;
  console.print(kInvalid);
  return Screen::NextMenu;
}

}  // namespace loopcalc
