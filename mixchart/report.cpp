// The spur report at one frequency: asks for the variable frequency, the largest offset and the
// destination, lists every spur product of the order range within that offset on the screen or
// the printer, and ends with the re-run menu.
#include <array>
#include <optional>
#include <string_view>

#include "mixchart/screens.h"
#include "mixchart/spur_rows.h"
#include "mixchart/state_setup.h"

namespace mixchart {
namespace {

using console::Device;
using console::End;

// Asks for the frequency, the largest offset and the destination, leaves them in the State, and
// then sends heading, rows and notes to the chosen device through the same code. The questions
// have to come first, as the printing reads their answers back from the State. The mixer and the
// order range are taken from the State as well. Questions and the closing menu stay on the screen
// even when the report goes to the printer.
constexpr float kToScreen = 1;
// Floats, because answers are stored unrounded: 1.5 equals neither value and is asked again.
constexpr float kToPrinter = 2;

// Indexed by the conversion type minus 1, so the lines must stay in the order of the type numbers.
constexpr std::array<std::string_view, 5> kTypeLines = {
    "     LOW SIDE INJECTION, DOWN-CONVERTER: FIN>LO>FOUT",
    "     HIGH SIDE INJECTION, DOWN-CONVERTER: FLO>FIN>FOUT",
    "     LOW SIDEBAND (HSI), UP-CONVERTER:    FLO>FOUT>FIN",
    "     LOW SIDE INJECTION, UP-CONVERTER:   FOUT>FIN>FLO",
    "     HIGH SIDE INJECTION, UP-CONVERTER:  FOUT>FLO>FIN",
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
  // This is the field that the plot dialogue fills too, so each replaces the other's delta. Unlike
  // there, 0 is accepted and keeps only offsets of exactly 0, and a negative delta gives a table
  // without rows. The screen shows two question marks, one from the text and one added by the
  // input.
  state.spurDelta = console.inputReal("MAXIMUM DELTA FX IN MHZ=?", true);
  console.print("");
  // Any answer but 1 or 2 is asked again on the next row, so that a report never ends up split
  // between the screen and the printer.
  do {
    state.reportDestination =
        console.inputReal("TYPE 1 TO PRINT TO SCREEN, 2 TO PRINT TO PRINTER ", false);
  } while (state.reportDestination != kToScreen && state.reportDestination != kToPrinter);
}

void printHeading(const State& state, console::Console& console, Device device) {
  console.print(device, "    SPURIOUS DATA AT AN ", End::None);
  console.print(device, state.variableWord, End::None);
  console.print(device, " FREQ OF ", End::None);
  // A number too wide for the field is still printed in full, with a percent sign in front: 1500
  // appears as %1500.00.
  console.printField(device, "###.##", state.operatingFreq);
  console.print(device, "");

  switch (spurCase(mixerOf(state))) {
    case SpurCase::FXDOUT:
      console.print(device, "     FIXED FREQUENCY OUT= ", End::None);
      console.print(device, state.outputFreq);
      break;
    case SpurCase::FXDLO1:
    case SpurCase::FXDLO2:
      console.print(device, "     FIXED FREQUENCY LO= ", End::None);
      console.print(device, state.loFreq);
      break;
    case SpurCase::FXDIN:
      console.print(device, "     FIXED FREQUENCY IN= ", End::None);
      console.print(device, state.inputFreq);
      break;
  }

  // Found by comparison and not by using the type as an index: conversionType is a float, and a
  // value other than 1 to 5 prints no line where an index would read outside the table.
  for (std::size_t type = 1; type <= kTypeLines.size(); ++type) {
    if (state.conversionType == static_cast<float>(type))
      console.print(device, kTypeLines[type - 1]);
  }

  console.print(device, "     SPUR: MIN= ", End::None);
  console.printField(device, "##", state.minOrder);
  console.print(device, " MAX= ", End::None);
  console.printField(device, "##", state.maxOrder);
  console.print(device, "");

  console.print(device, "     TYPE OF CALCULATION: ", End::None);
  console.print(device, state.formulaText);
  console.print(device, "");
  console.print(device, "      N       M       DELTAFx    ", End::None);
  console.print(device, state.variableWord, End::None);
  console.print(device, " FREQ");
  console.print(device, "                      @", End::None);
  console.print(device, state.variableSymbol, End::None);
  console.print(device, "      @DELTAFx=0");
  console.print(device, "");
}

// One row per product whose spur lies above 0 and within spurDelta of the entered frequency.
void printRows(const State& state, console::Console& console, Device device) {
  const Mixer mixer = mixerOf(state);
  forEachSpurProduct(mixer, [&](std::int16_t n, std::int16_t m) {
    // Looked for at each product, also those that give no row, so that a long report can be
    // stopped midway.
    console.checkBreak();
    // With a fixed output of 10 and an input of 100 the LO is 90. For n = -1, m = 2 an input of
    // 170 also lands on the output, as -170 + 180 = 10, so the offset is +70. The two inputs
    // coincide at 30, where the LO is 20 and -30 + 40 = 10; that is zeroOffsetFreq.
    const std::optional<SpurRow> row = spurRow(mixer, n, m, state.operatingFreq, state.spurDelta);
    // Leaves the callback for this product only; the walk goes on to the next.
    if (!row) return;
    console.print(device, "     ", End::None);
    console.print(device, n, End::None);
    console.print(device, "     ", End::None);
    console.print(device, m, End::None);
    console.print(device, "     ", End::None);
    console.printField(device, "+###.###", row->offset);
    console.print(device, "     ", End::None);
    console.printField(device, "+###.###", row->zeroOffsetFreq);
    console.print(device, "");
  });
}

void printNotes(console::Console& console, Device device) {
  console.print(device, "");
  console.print(device, " If DELTAFx in 3rd column is 0, spurious is at Fin or Fout freq.");
  // The printed copy has always read "DELTATFX" here.
  console.print(device, device == Device::Printer
                            ? " If Fin or Fout=0 @ DELTATFX=0, spurious is at a fixed delta Fx"
                            : " If Fin or Fout=0 @ DELTAFx=0, spurious is at a fixed delta Fx");
}

}  // namespace

Screen report(State& state, console::Console& console) {
  // Set before anything can fail, since a fatal error such as an unavailable printer is reported
  // with this text.
  console.setPlace("the spur report at one frequency");
  askFrequency(state, console);
  askDeltaAndDestination(state, console);

  const bool toPrinter = state.reportDestination == kToPrinter;
  // For the printer the questions stay on the screen and the re-run menu follows right below them.
  if (!toPrinter) console.clearScreen();
  const Device device = toPrinter ? Device::Printer : Device::Screen;
  printHeading(state, console, device);
  printRows(state, console, device);
  printNotes(console, device);

  state.menuChoice = console.inputReal("1=RE-RUN WITH NEW DATA, 2=PLOT MENU, 3=MAIN MENU", true);
  // The choice is matched exactly, and an answer outside 1 to 3 is not asked again but leads to
  // the print/plot menu.
  if (state.menuChoice == 1) return Screen::Report;
  if (state.menuChoice == 2) return Screen::PlotStart;
  if (state.menuChoice == 3) return Screen::MainMenu;
  return Screen::PrintPlotMenu;
}

}  // namespace mixchart
