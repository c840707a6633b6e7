// The spur report at one frequency: asks for the variable frequency, the largest offset and the
// destination, lists every spur product of the order range within that offset on the screen or
// the printer, and ends with the re-run menu.
#include <array>
#include <string_view>

#include "console/model/checked_math.h"
#include "mixchart/mixer_model.h"
#include "mixchart/screens.h"

namespace mixchart {
namespace {

using console::End;
using console::Item;

constexpr float kToScreen = 1;
constexpr float kToPrinter = 2;

constexpr std::array<std::string_view, 5> kTypeLines = {
    "     LOW SIDE INJECTION, DOWN-CONVERTER: FIN>LO>FOUT",
    "     HIGH SIDE INJECTION, DOWN-CONVERTER: FLO>FIN>FOUT",
    "     LOW SIDEBAND (HSI), UP-CONVERTER:    FLO>FOUT>FIN",
    "     LOW SIDE INJECTION, UP-CONVERTER:   FOUT>FIN>FLO",
    "     HIGH SIDE INJECTION, UP-CONVERTER:  FOUT>FLO>FIN",
};

// The screen or the printer: the same items and fields go to either.
class Output {
 public:
  Output(console::Console& console, bool toPrinter) : console_(console), toPrinter_(toPrinter) {}

  void item(Item item, End end = End::NewLine) {
    if (toPrinter_) {
      console_.printerPrint(item, end);
    } else {
      console_.print(item, end);
    }
  }
  void field(std::string_view templateText, float value) {
    if (toPrinter_) {
      console_.printerField(templateText, value);
    } else {
      console_.printField(templateText, value);
    }
  }
  bool toPrinter() const { return toPrinter_; }

 private:
  console::Console& console_;
  bool toPrinter_;
};

void askFrequency(State& state, console::Console& console) {
  console.clearScreen();
  console.print(">>>>>>>> SPUR DATA FOR ONE FREQUENCY <<<<<<<<<<<<");
  console.print("");
  console.print("PLEASE ENTER THE ", End::None);
  console.print(state.variableWord, End::None);
  console.print(" FREQUENCY AT WHICH TO CALCULATE");
  console.print(" THE SPURIOUS RESPONSES.");
  state.operatingFreq = console.inputReal("FREQ= ", true);
}

void askDeltaAndDestination(State& state, console::Console& console) {
  console.clearScreen();
  console.print("NOW PLEASE SPECIFIY THE MAXIMUM FREQUENCY DIFFERENCE BETWEEN");
  console.print(" THE SPUR FREQUENCY AND THE OPERATING FREQUENCY. THIS DELTA");
  console.print(" WILL BE THE PLUS AND MINUS LIMITS OF THE DELTA FX OVER WHICH");
  console.print(" SPURIOUS PRODUCTS WILL BE PRINTED.");
  state.spurDelta = console.inputReal("MAXIMUM DELTA FX IN MHZ=?", true);
  console.print("");
  // Any answer but 1 or 2 is asked again on the next row, so that a report never ends up split
  // between the screen and the printer.
  do {
    state.reportDestination =
        console.inputReal("TYPE 1 TO PRINT TO SCREEN, 2 TO PRINT TO PRINTER ", false);
  } while (state.reportDestination != kToScreen && state.reportDestination != kToPrinter);
}

void printHeading(const State& state, Output& out) {
  out.item("    SPURIOUS DATA AT AN ", End::None);
  out.item(state.variableWord, End::None);
  out.item(" FREQ OF ", End::None);
  out.field("###.##", state.operatingFreq);
  out.item("");

  switch (spurCase(state)) {
    case SpurCase::FXDOUT:
      out.item("     FIXED FREQUENCY OUT= ", End::None);
      out.item(state.outputFreq);
      break;
    case SpurCase::FXDLO1:
    case SpurCase::FXDLO2:
      out.item("     FIXED FREQUENCY LO= ", End::None);
      out.item(state.loFreq);
      break;
    case SpurCase::FXDIN:
      out.item("     FIXED FREQUENCY IN= ", End::None);
      out.item(state.inputFreq);
      break;
  }

  for (std::size_t type = 1; type <= kTypeLines.size(); ++type) {
    if (state.conversionType == static_cast<float>(type)) out.item(kTypeLines[type - 1]);
  }

  out.item("     SPUR: MIN= ", End::None);
  out.field("##", state.minOrder);
  out.item(" MAX= ", End::None);
  out.field("##", state.maxOrder);
  out.item("");

  out.item("     TYPE OF CALCULATION: ", End::None);
  out.item(state.formulaText);
  out.item("");
  out.item("      N       M       DELTAFx    ", End::None);
  out.item(state.variableWord, End::None);
  out.item(" FREQ");
  out.item("                      @", End::None);
  out.item(state.variableSymbol, End::None);
  out.item("      @DELTAFx=0");
  out.item("");
}

// One row per product whose spur lies above 0 and within spurDelta of the entered frequency.
void printRows(State& state, Output& out, console::Console& console) {
  forEachSpurProduct(state, [&](std::int16_t n, std::int16_t m) {
    console.checkBreak();
    state.deltaFx = spurOffset(state, n, m, state.operatingFreq);
    state.zeroDeltaFreq = offsetFrequency(state, n, m, 0);
    state.spurFreq = console::storeReal(static_cast<double>(state.operatingFreq) +
                                        static_cast<double>(state.deltaFx));
    if (!(state.spurFreq > 0)) return;
    if (!(-state.spurDelta <= state.deltaFx && state.deltaFx <= state.spurDelta)) return;
    out.item("     ", End::None);
    out.item(n, End::None);
    out.item("     ", End::None);
    out.item(m, End::None);
    out.item("     ", End::None);
    out.field("+###.###", state.deltaFx);
    out.item("     ", End::None);
    out.field("+###.###", state.zeroDeltaFreq);
    out.item("");
  });
}

void printNotes(Output& out) {
  out.item("");
  out.item(" If DELTAFx in 3rd column is 0, spurious is at Fin or Fout freq.");
  // The printed copy has always read "DELTATFX" here.
  out.item(out.toPrinter() ? " If Fin or Fout=0 @ DELTATFX=0, spurious is at a fixed delta Fx"
                           : " If Fin or Fout=0 @ DELTAFx=0, spurious is at a fixed delta Fx");
}

}  // namespace

Screen report(State& state, console::Console& console) {
  console.setPlace("the spur report at one frequency");
  askFrequency(state, console);
  askDeltaAndDestination(state, console);

  const bool toPrinter = state.reportDestination == kToPrinter;
  if (!toPrinter) console.clearScreen();
  Output out(console, toPrinter);
  printHeading(state, out);
  printRows(state, out, console);
  printNotes(out);

  state.menuChoice = console.inputReal("1=RE-RUN WITH NEW DATA, 2=PLOT MENU, 3=MAIN MENU", true);
  if (state.menuChoice == 1) return Screen::Report;
  if (state.menuChoice == 2) return Screen::PlotStart;
  if (state.menuChoice == 3) return Screen::MainMenu;
  return Screen::PrintPlotMenu;
}

}  // namespace mixchart
