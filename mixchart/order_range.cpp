// The order range screen: the smallest and largest spur order to show.
#include "mixchart/mixer_model.h"
#include "mixchart/screens.h"

namespace mixchart {

// Each answer goes straight into the state, so a rejected value stays there until it is typed
// over. A minimum that is too low restarts the screen, while a maximum that is too high repeats
// only its own question.
Screen orderRange(State& state, console::Console& console) {
  console.setPlace("the order range screen");
  console.clearScreen();
  console.print("THE ORDER OF THE SPUR = M+N, WHERE +/-N*(Fspur)-/+M*(Flo)=Fout");
  console.print("THE PERMISSABLE RANGE OF THE ORDER IS 2 MIN AND 20 MAX");
  console.print("        ENTER ONLY A WHOLE NUMBER");
  console.print("");
  state.minOrder = console.inputReal("        MINIMUM ORDER SPUR=?", true);
  if (state.minOrder < kLowestOrder) return Screen::OrderRange;
  do {
    state.maxOrder = console.inputReal("        MAXIMUM ORDER SPUR=?", true);
  } while (state.maxOrder > kHighestOrder);
  // The maximum is at most 20 here, so this also turns away a minimum of 20 or more.
  if (state.minOrder >= state.maxOrder) {
    console.print("THE MINIMUM ORDER MUST BE LESS THAN THE MAXIMUM ORDER");
    console.print("PRESS ANY KEY TO CONTINUE...");
    console.waitKey();
    return Screen::OrderRange;
  }
  return Screen::PrintPlotMenu;
}

}  // namespace mixchart
