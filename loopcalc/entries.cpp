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
  state.loop.filter = {values[0], values[1], values[2]};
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
  const TimeConstants& t = state.loop.filter =
      convertComponents(state.R1, state.R2, state.C1, state.C2);
  // The derived time constants are logged only; the screen goes straight on to the gains.
  console.printerPrint("THE VALUES OF T1, T2, T3 ARE");
  printRow(console, Device::Printer, {t.T1, t.T2, t.T3});
  return Screen::GainEntry;
}

Screen gainEntry(State& state, console::Console& console) {
  console.setPlace("the gain entry");
  ask(console, "WHAT IS VCO SENS(K1), PHASE DET GAIN(K2), & N");
  Loop& loop = state.loop;
  std::vector<float> values = answerReals(console, 3);
  loop.vcoGain = values[0];
  loop.detectorGain = values[1];
  loop.divideRatio = values[2];
  printRow(console, Device::Printer, {loop.vcoGain, loop.detectorGain, loop.divideRatio});
  ask(console, "WHAT IS OP AMP RESP(T0),VCO RESP(T4),& OP AMP GAIN(A0)");
  values = answerReals(console, 3);
  loop.opAmpResponse = values[0];
  loop.vcoResponse = values[1];
  loop.opAmpGain = values[2];
  printRow(console, Device::Printer, {loop.opAmpResponse, loop.vcoResponse, loop.opAmpGain});
  state.range.ln10 = kLN10;
  return Screen::SweepPrompt;
}

Screen sweepPrompt(State& state, console::Console& console) {
  console.setPlace("the sweep prompt");
  console.print("WHAT IS START(B1),STOP(B2),& STEP/DEC(S1) FREQ", End::None);
  const std::vector<float> values = answerReals(console, 3);
  state.range.startHz = values[0];
  state.range.stopHz = values[1];
  state.range.stepsPerDecade = values[2];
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
  Loop& loop = state.loop;
  loop.vcoGain = values[0];
  loop.detectorGain = values[1];
  state.PM = values[2];
  state.W0 = values[3];
  state.C1 = values[4];
  loop.divideRatio = values[5];
  console.newLine();
  // Five zones fit on a printed row, so N starts a second row.
  printRow(console, Device::Printer,
           {loop.vcoGain, loop.detectorGain, state.PM, state.W0, state.C1, loop.divideRatio});
  console.printerNewLine();
  console.printerNewLine();
  loopCalculation(state, console);
  return Screen::NextMenu;
}

}  // namespace loopcalc
