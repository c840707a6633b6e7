// The entry screens: the filter as time constants or as components, the gains and responses, the
// sweep range, and the six design values of the loop calculation. Each question about the loop
// and the values typed for it go to the printed log; the sweep range is asked on the screen only.
#include "loopcalc/answers.h"
#include "loopcalc/loop_calculation.h"
#include "loopcalc/output.h"
#include "loopcalc/screens.h"
#include "loopcalc/sweep.h"

namespace loopcalc {

namespace {

using console::End;

}  // namespace

Screen tEntry(State& state, console::Console& console) {
  console.setPlace("the T entry");
  ask(console, "WHAT IS T1,T2,T3");
  const std::vector<float> values = answerReals(console, 3);
  state.T1 = values[0];
  state.T2 = values[1];
  state.T3 = values[2];
  // Back to back, each number with its own sign position and trailing blank.
  for (float value : values) console.printerPrint(value, End::None);
  console.printerNewLine();
  return Screen::GainEntry;
}

Screen rEntry(State& state, console::Console& console) {
  console.setPlace("the R entry");
  ask(console, "WHAT IS R1,R2,C1,C2");
  const std::vector<float> values = answerReals(console, 4);
  state.R1 = values[0];
  state.R2 = values[1];
  state.C1 = values[2];
  state.C2 = values[3];
  printRow(console, Device::Printer, {state.R1, state.R2, state.C1, state.C2});
  const TimeConstants t = convertComponents(state.R1, state.R2, state.C1, state.C2);
  state.T1 = t.T1;
  state.T2 = t.T2;
  state.T3 = t.T3;
  // The derived time constants are logged only; the screen goes straight on to the gains.
  console.printerPrint("THE VALUES OF T1, T2, T3 ARE");
  printRow(console, Device::Printer, {state.T1, state.T2, state.T3});
  return Screen::GainEntry;
}

Screen gainEntry(State& state, console::Console& console) {
  console.setPlace("the gain entry");
  ask(console, "WHAT IS VCO SENS(K1), PHASE DET GAIN(K2), & N");
  std::vector<float> values = answerReals(console, 3);
  state.K1 = values[0];
  state.K2 = values[1];
  state.N = values[2];
  printRow(console, Device::Printer, {state.K1, state.K2, state.N});
  ask(console, "WHAT IS OP AMP RESP(T0),VCO RESP(T4),& OP AMP GAIN(A0)");
  values = answerReals(console, 3);
  state.T0 = values[0];
  state.T4 = values[1];
  state.A0 = values[2];
  printRow(console, Device::Printer, {state.T0, state.T4, state.A0});
  state.LN10 = kLN10;
  return Screen::SweepPrompt;
}

Screen sweepPrompt(State& state, console::Console& console) {
  console.setPlace("the sweep prompt");
  console.print("WHAT IS START(B1),STOP(B2),& STEP/DEC(S1) FREQ", End::None);
  const std::vector<float> values = answerReals(console, 3);
  state.B1 = values[0];
  state.B2 = values[1];
  state.S1 = values[2];
  sweep(state, console);
  // The same loop is swept again over the next range; only an interruption ends this.
  return Screen::SweepPrompt;
}

Screen loopEntry(State& state, console::Console& console) {
  console.setPlace("the loop calculation entry");
  constexpr std::string_view kQuestion =
      "WHAT IS K1(R/V-S),K2(V/R),PHASE MARGIN(DEG.),W0(RAD),C1(FARADS),N";
  console.printerPrint(kQuestion);
  console.printerNewLine();
  console.print(kQuestion, End::None);
  const std::vector<float> values = answerReals(console, 6);
  state.K1 = values[0];
  state.K2 = values[1];
  state.PM = values[2];
  state.W0 = values[3];
  state.C1 = values[4];
  state.N = values[5];
  console.newLine();
  // Five zones fit on a printed row, so N starts a second row.
  printRow(console, Device::Printer, {state.K1, state.K2, state.PM, state.W0, state.C1, state.N});
  console.printerNewLine();
  console.printerNewLine();
  loopCalculation(state, console);
  return Screen::NextMenu;
}

}  // namespace loopcalc
