// The spur report at one frequency, on the screen and on the printer, and its re-run menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/testing/console_fixture.h"
#include "mixchart/screens.h"

namespace mixchart {
namespace {

// Reaches the report as a user would, through the menus with scripted answers, then runs it as one
// step and compares the complete screen and printer texts. The table in cases() serves both
// destinations: its lines are the same on either device, while the line ends, the second note and
// the cleared screen differ. The tests after those two keep to one mixer setup and look at the
// repeated destination question, the re-run choices, the values left in the State and a printer
// that cannot be opened.
struct Fixture : console::testing::ProgramFixture<State> {
  // Walks the menus with the setup answers (type, fixed choice, frequency, minimum and maximum
  // order) to the report, with the report's answers queued behind them.
  Fixture(const std::vector<std::string>& setup, const std::vector<std::string>& answers) {
    answer(setup);
    answer({"2"});  // PRINT/PLOT DATA MENU: the report at one frequency
    // The walk stops in front of the report, so that report() runs it as a single step with its
    // answers still waiting.
    walkTo(answers, Screen::MainMenu, Screen::Report);
  }
  Screen report() { return step(Screen::Report); }
};

// Puts the line end after the last line too; the screen's is a line feed, the printer's a carriage
// return and a line feed.
std::string join(const std::vector<std::string>& lines, const std::string& lineEnd) {
  std::string text;
  for (const std::string& line : lines) text += line + lineEnd;
  return text;
}

// The two entry screens, up to and including the destination answers.
std::string entryScreens(const std::string& word, const std::string& freq, const std::string& delta,
                         const std::vector<std::string>& destinations) {
  // Each form feed is a cleared screen, one before each of the two question screens. The delta
  // prompt ends in its own question mark and the input adds a second one.
  std::string text = "\f>>>>>>>> SPUR DATA FOR ONE FREQUENCY <<<<<<<<<<<<\n\nPLEASE ENTER THE " +
                     word +
                     " FREQUENCY AT WHICH TO CALCULATE\n"
                     " THE SPURIOUS RESPONSES.\n"
                     "FREQ= ? " +
                     freq +
                     "\n"
                     "\fNOW PLEASE SPECIFIY THE MAXIMUM FREQUENCY DIFFERENCE BETWEEN\n"
                     " THE SPUR FREQUENCY AND THE OPERATING FREQUENCY. THIS DELTA\n"
                     " WILL BE THE PLUS AND MINUS LIMITS OF THE DELTA FX OVER WHICH\n"
                     " SPURIOUS PRODUCTS WILL BE PRINTED.\n"
                     "MAXIMUM DELTA FX IN MHZ=?? " +
                     delta + "\n\n";
  // A refused answer brings no message, just the same prompt on the next row, so one line per
  // answer is the whole text.
  for (const std::string& answer : destinations) {
    text += "TYPE 1 TO PRINT TO SCREEN, 2 TO PRINT TO PRINTER " + answer + "\n";
  }
  return text;
}

const std::string kNote1 = " If DELTAFx in 3rd column is 0, spurious is at Fin or Fout freq.";
const std::string kScreenNote2 = " If Fin or Fout=0 @ DELTAFx=0, spurious is at a fixed delta Fx";
// One word differs from the screen's note, so the two cannot share a constant.
const std::string kPrinterNote2 = " If Fin or Fout=0 @ DELTATFX=0, spurious is at a fixed delta Fx";
// The question mark and the blank behind it are added by the input and are not part of the
// prompt's text.
const std::string kRerun = "1=RE-RUN WITH NEW DATA, 2=PLOT MENU, 3=MAIN MENU? ";

// The heading of type 1 with fixed output 10 and orders 2 to 3.
std::vector<std::string> headingOut10(const std::string& freqField) {
  // The frequency comes in already formatted, because its width varies: 100.00 fits the field,
  // while 1500 runs over and reads %1500.00.
  return {"    SPURIOUS DATA AT AN INPUT FREQ OF " + freqField,
          "     FIXED FREQUENCY OUT=  10 ",
          "     LOW SIDE INJECTION, DOWN-CONVERTER: FIN>LO>FOUT",
          "     SPUR: MIN=  2 MAX=  3",
          "     TYPE OF CALCULATION: N*Fx + M*Flo = Fout",
          "",
          "      N       M       DELTAFx    INPUT FREQ",
          "                      @Fin      @DELTAFx=0",
          ""};
}

// Takes the first list by value and appends to that copy, so the heading stays in front of the
// rows. Both operands are standard types, so the operator is found because it is declared in the
// namespace that uses it; a caller outside would not see it.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The frequency and the delta are strings because they are typed as answers and expected back,
// character for character, in the echoed questions.
struct Case {
  const char* name;
  std::vector<std::string> setup;
  std::string freq, delta;
  std::vector<std::string> table;  // heading and rows
};

// Built on the first call and shared by both device tests. Orders 2 to 3 count |n| + |m|, which
// gives the six rows of the first case. A delta of 30 leaves the two with offsets of -20 and 0. An
// offset equal to the delta still gets its row: the last case has +100.000 with a delta of 100.
const std::vector<Case>& cases() {
  // With the LO fixed at 90 the output moves with the input, so n = -1, m = 2 has its zero offset
  // where -F + 180 = F - 90, at 135; with the output fixed at 10 it is at 30. In the type 4 case
  // an output of 150 means an input of 50, so n = -2, m = 1 gives -100 + 100 = 0 and no row.
  static const std::vector<Case> all = {
      {"type 1, fixed output, delta 100",
       {"1", "1", "10", "2", "3"},
       "100",
       "100",
       headingOut10("100.00") +
           std::vector<std::string>{
               "     -2       1       -60.000      -20.000",
               "     -1       1       -20.000       +0.000",
               "     -1       2       +70.000      +30.000",
               "      1      -2       +90.000      +10.000",
               "      1      -1        +0.000       +0.000",
               "      2      -1       -50.000       +0.000",
           }},
      {"type 1, fixed output, delta 30",
       {"1", "1", "10", "2", "3"},
       "100",
       "30",
       headingOut10("100.00") +
           std::vector<std::string>{
               "     -1       1       -20.000       +0.000",
               "      1      -1        +0.000       +0.000",
           }},
      {"delta 0 keeps only an offset of exactly 0",
       {"1", "1", "10", "2", "3"},
       "100",
       "0",
       headingOut10("100.00") +
           std::vector<std::string>{
               "      1      -1        +0.000       +0.000",
           }},
      {"a negative delta gives an empty table",
       {"1", "1", "10", "2", "3"},
       "100",
       "-1",
       headingOut10("100.00")},
      {"fields too wide still print their row",
       {"1", "1", "10", "2", "3"},
       "1500",
       "5000",
       headingOut10("%1500.00") +
           std::vector<std::string>{
               "     -2       1      -760.000      -20.000",
               "     -1       1       -20.000       +0.000",
               "     -1       2      %+1470.000      +30.000",
               "      1      -2      %+1490.000      +10.000",
               "      1      -1        +0.000       +0.000",
               "      2      -1      -750.000       +0.000",
           }},
      {"type 1, fixed LO 90",
       {"1", "2", "90", "2", "3"},
       "100",
       "100",
       {
           "    SPURIOUS DATA AT AN INPUT FREQ OF 100.00",
           "     FIXED FREQUENCY LO=  90 ",
           "     LOW SIDE INJECTION, DOWN-CONVERTER: FIN>LO>FOUT",
           "     SPUR: MIN=  2 MAX=  3",
           "     TYPE OF CALCULATION: N*Fx + M*Flo = Fout",
           "",
           "      N       M       DELTAFx    INPUT FREQ",
           "                      @Fin      @DELTAFx=0",
           "",
           "     -2       1       -60.000      +60.000",
           "     -1       1       -20.000      +90.000",
           "     -1       2       +70.000     +135.000",
           "      1      -2       +90.000       +0.000",
           "      1      -1        +0.000       +0.000",
           "      2      -1       -50.000       +0.000",
       }},
      {"type 4, fixed LO 100: spurs at 0 are left out",
       {"4", "2", "100", "2", "3"},
       "150",
       "1000",
       {
           "    SPURIOUS DATA AT AN OUTPUT FREQ OF 150.00",
           "     FIXED FREQUENCY LO=  100 ",
           "     LOW SIDE INJECTION, UP-CONVERTER:   FOUT>FIN>FLO",
           "     SPUR: MIN=  2 MAX=  3",
           "     TYPE OF CALCULATION: Fx = N*Fin + M*Flo",
           "",
           "      N       M       DELTAFx    OUTPUT FREQ",
           "                      @Fout      @DELTAFx=0",
           "",
           "     -1       1      -100.000     +100.000",
           "     -1       2        +0.000     +150.000",
       }},
      {"type 3, fixed input 30",
       {"3", "3", "30", "2", "3"},
       "70",
       "100",
       {
           "    SPURIOUS DATA AT AN OUTPUT FREQ OF  70.00",
           "     FIXED FREQUENCY IN=  30 ",
           "     LOW SIDEBAND (HSI), UP-CONVERTER:    FLO>FOUT>FIN",
           "     SPUR: MIN=  2 MAX=  3",
           "     TYPE OF CALCULATION: Fx = N*Fin + M*Flo",
           "",
           "      N       M       DELTAFx    OUTPUT FREQ",
           "                      @Fout      @DELTAFx=0",
           "",
           "     -2       1       -30.000       +0.000",
           "     -1       1        +0.000       +0.000",
           "     -1       2      +100.000      -30.000",
       }},
  };
  return all;
}

TEST(Report, OnTheScreen) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // The 1 sends the report to the screen. The 5 is none of the re-run menu's choices, so the
    // step has to end in the print/plot menu.
    Fixture f(c.setup, {c.freq, c.delta, "1", "5"});
    EXPECT_EQ(f.report(), Screen::PrintPlotMenu);
    // The questions name the variable frequency before the heading does, so the word is read from
    // the first line of the expected table, which has to be the heading's.
    const std::string word = c.table[0].find("OUTPUT") != std::string::npos ? "OUTPUT" : "INPUT";
    EXPECT_EQ(f.terminal.transcript(), entryScreens(word, c.freq, c.delta, {"1"}) + "\f" +
                                           join(c.table, "\n") + "\n" + kNote1 + "\n" +
                                           kScreenNote2 + "\n" + kRerun + "5\n");
    // A report on the screen must leave the printer untouched.
    EXPECT_EQ(f.printer.text, "");
  }
}

TEST(Report, OnThePrinter) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Fixture f(c.setup, {c.freq, c.delta, "2", "5"});
    EXPECT_EQ(f.report(), Screen::PrintPlotMenu);
    const std::string word = c.table[0].find("OUTPUT") != std::string::npos ? "OUTPUT" : "INPUT";
    // The screen is not cleared; the re-run menu follows the destination answer.
    EXPECT_EQ(f.terminal.transcript(), entryScreens(word, c.freq, c.delta, {"2"}) + kRerun + "5\n");
    EXPECT_EQ(f.printer.text,
              join(c.table, "\r\n") + "\r\n" + kNote1 + "\r\n" + kPrinterNote2 + "\r\n");
    // Each line reaches the printer as it is finished.
    EXPECT_EQ(f.printer.writes.size(), c.table.size() + 3);
  }
}

TEST(Report, DestinationIsAskedAgainUntilOneOrTwo) {
  // The answers 0, 3, an empty line and 1.5 each bring the destination question back; 2 ends it.
  Fixture f({"1", "1", "10", "2", "3"}, {"100", "30", "0", "3", "", "1.5", "2", "5"});
  f.report();
  EXPECT_EQ(f.state.reportDestination, 2.0f);
  EXPECT_EQ(f.terminal.transcript(),
            entryScreens("INPUT", "100", "30", {"0", "3", "", "1.5", "2"}) + kRerun + "5\n");
  // Nine heading lines, the two rows that a delta of 30 leaves, then the empty line and the two
  // notes.
  EXPECT_EQ(f.printer.writes.size(), 9u + 2 + 3);
}

TEST(Report, RerunMenuChoices) {
  struct Choice {
    const char* answer;
    Screen next;
  };
  for (const Choice& c :
       {Choice{"1", Screen::Report}, Choice{"2", Screen::PlotStart}, Choice{"3", Screen::MainMenu},
        Choice{"0", Screen::PrintPlotMenu}, Choice{"5", Screen::PrintPlotMenu}}) {
    // Run for both destinations, because the next screen must depend on the menu answer alone.
    for (const char* destination : {"1", "2"}) {
      Fixture f({"1", "1", "10", "2", "3"}, {"100", "30", destination, c.answer});
      EXPECT_EQ(f.report(), c.next) << c.answer << " after " << destination;
      // The leading 0 does not change the number: "05" is read as 5.
      EXPECT_EQ(f.state.menuChoice, std::stof("0" + std::string(c.answer)));
    }
  }
}

// Both answers have to outlive the step, since the State is what the screens share.
TEST(Report, KeepsItsValuesInTheState) {
  Fixture f({"1", "1", "10", "2", "3"}, {"100", "30", "1", "5"});
  f.report();
  EXPECT_EQ(f.state.operatingFreq, 100.0f);
  EXPECT_EQ(f.state.spurDelta, 30.0f);
}

TEST(Report, PrinterThatCannotBeOpenedIsFatal) {
  Fixture f({"1", "1", "10", "2", "3"}, {"100", "30", "2", ""});
  // Set after the walk through the menus and before the report, so the failure falls within the
  // report's own step.
  f.printer.failOpen = true;
  try {
    f.report();
    // Reached only when the report comes back without an error; FAIL then ends the test.
    FAIL() << "no fatal error";
  } catch (const console::FatalError& error) {
    // Drops the questions asked before the failure, so that only the error report is compared.
    f.terminal.clearTranscript();
    f.console.fatalReport(error);
  }
  // The place that report() sets at its start completes the message, which shows that it was set
  // before the printer was opened.
  EXPECT_EQ(f.terminal.transcript(),
            "\nDevice unavailable in the spur report at one frequency\n\n"
            "Hit any key to return to system\n");
}

}  // namespace
}  // namespace mixchart
