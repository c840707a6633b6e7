// The menus and entry screens that lead to the PRINT/PLOT DATA MENU.
#include <gtest/gtest.h>

#include "console/testing/console_fixture.h"
#include "mixchart/screens.h"
#include "mixchart/state_setup.h"

namespace mixchart {
namespace {

using console::testing::screenText;
using Fixture = console::testing::ProgramFixture<State>;

const std::string kMainMenu =
    "                    MIXCHART PROGRAM\n"
    "\n"
    "****************  CONVERSION TYPE MENU  ******************\n"
    "\n"
    "   1 = LOW SIDE INJECTION, DOWN CONVERTER:   Fin>LO>Fout\n"
    "   2 = HIGH SIDE INJECTION, DOWN CONVERTER:  LO>Fin>Fout\n"
    "   3 = LOW SIDEBAND, UP CONVERTER:           LO>Fout>Fin\n"
    "   4 = LOW SIDE INJECTION, UP CONVERTER:     Fout>Fin>LO\n"
    "   5 = HIGH SIDE INJECTION, UP CONVERTER:    Fout>LO>Fin\n"
    "   6 = EXIT PROGRAM\n"
    "   7 = PROGRAM INFORMATION\n"
    "\n"
    "\n"
    "NOTE: USE THE SAME UNITS FOR ALL FREQUENCIES ENTERED, KHZ, MHZ, ETC.\n"
    "\n";

// A refused answer returns MainMenu itself instead of asking again inside the screen, so one
// scripted line is enough for each case. 2.5 must not be cut down to choice 2, and an empty line
// is a refusal, not a default.
TEST(MainMenu, WholeScreenAndChoices) {
  struct Case {
    std::string answer;
    Screen next;
  };
  for (const Case& c :
       {Case{"1", Screen::FixedMenu}, Case{"5", Screen::FixedMenu}, Case{"6", Screen::Exit},
        Case{"7", Screen::Information}, Case{"0", Screen::MainMenu}, Case{"8", Screen::MainMenu},
        Case{"2.5", Screen::MainMenu}, Case{"", Screen::MainMenu}, Case{"-1", Screen::MainMenu}}) {
    Fixture f{c.answer};
    EXPECT_EQ(f.step(Screen::MainMenu), c.next) << c.answer;
    EXPECT_EQ(f.terminal.transcript(),
              "\f" + kMainMenu + "TYPE YOUR SELECTION AND PRESS RETURN" + c.answer + "\n");
  }
}

// The signs are the factors of the wanted output, Fout = inputSign*Fin + loSign*LO. Type 1 has +1
// and -1, so Fin 100 and LO 30 give 70; type 2 has them the other way round. Types 4 and 5 both
// add the two inputs, so only the title tells them apart here.
TEST(MainMenu, SetsTheSignsAndTitleOfEachType) {
  struct Case {
    const char* answer;
    float inputSign, loSign;
    const char* title;
  };
  for (const Case& c : {Case{"1", +1, -1, "DOWNCONVERTER: Fin>LO>Fout"},
                        Case{"2", -1, +1, "DOWNCONVERTER: LO>Fin>Fout"},
                        Case{"3", -1, +1, "UPCONVERTER: LO>Fout>Fin"},
                        Case{"4", +1, +1, "UPCONVERTER: Fout>Fin>LO"},
                        Case{"5", +1, +1, "UPCONVERTER: Fout>LO>Fin"}}) {
    Fixture f{c.answer};
    f.step(Screen::MainMenu);
    EXPECT_EQ(f.state.inputSign, c.inputSign) << c.answer;
    EXPECT_EQ(f.state.loSign, c.loSign) << c.answer;
    EXPECT_EQ(f.state.modeTitle, c.title);
  }
}

// One refused line hands back FixedMenu without a message or a second prompt. 1.5 is refused, not
// cut down to 1.
TEST(FixedMenu, WholeScreenAndRefusals) {
  for (const char* answer : {"4", "0", "1.5"}) {
    Fixture f{answer};
    // The screen prints modeTitle as its heading. The main menu, which sets it, is not run here,
    // so the test fills it in.
    f.state.modeTitle = "DOWNCONVERTER: Fin>LO>Fout";
    EXPECT_EQ(f.step(Screen::FixedMenu), Screen::FixedMenu) << answer;
    EXPECT_EQ(f.terminal.transcript(),
              "\f               DOWNCONVERTER: Fin>LO>Fout\n"
              "\n"
              "        PLEASE INDICATE BELOW WHICH OF THE INDICATED\n"
              "        PARAMETERS IS A FIXED FREQUENCY\n"
              "\n"
              "        TYPE IN YOUR CHOICE AND PRESS RETURN OR ENTER\n"
              "\n"
              "        1=FIXED OUTPUT 2=FIXED LO  3=FIXED INPUT " +
                  std::string(answer) + "\n");
  }
}

// Choice 2 has two rows because the conversion type decides the spur case of a fixed LO: type 2
// gives FXDLO1, with the input as the variable, and type 3 gives FXDLO2, with the output as the
// variable.
TEST(FixedMenu, EachChoiceSetsItsSpurCase) {
  struct Case {
    float type;
    const char* choice;
    const char* prompt;
    SpurCase spurCase;
    const char* caption;
    const char* second;
    const char* formula;
    const char* word;
    const char* symbol;
  };
  const Case cases[] = {
      {1, "1", "\n        TYPE IN THE OUTPUT FREQ: ", SpurCase::FXDOUT,
       "FIXED OUT=", "LO FREQ=", "N*Fx + M*Flo = Fout", "INPUT", "Fin"},
      {2, "2", "TYPE IN THE LO FREQ ", SpurCase::FXDLO1,
       "FIXED LO=", "OUT FREQ=", "N*Fx + M*Flo = Fout", "INPUT", "Fin"},
      {3, "2", "TYPE IN THE LO FREQ ", SpurCase::FXDLO2,
       "FIXED LO=", "IN FREQ=", "Fx = N*Fin + M*Flo", "OUTPUT", "Fout"},
      {5, "3", "TYPE IN THE INPUT FREQ ", SpurCase::FXDIN,
       "FIXED IN=", "LO FREQ=", "Fx = N*Fin + M*Flo", "OUTPUT", "Fout"},
  };
  for (const Case& c : cases) {
    Fixture f{c.choice, "70"};
    f.state.conversionType = c.type;
    EXPECT_EQ(f.step(Screen::FixedMenu), Screen::OrderRange);
    const std::string& t = f.terminal.transcript();
    // The 3 is the length of the echoed "70\n", so only the end of the transcript is compared,
    // from the frequency prompt on.
    EXPECT_EQ(t.substr(t.size() - std::string(c.prompt).size() - 3),
              std::string(c.prompt) + "70\n");
    EXPECT_EQ(spurCase(mixerOf(f.state)), c.spurCase);
    EXPECT_EQ(f.state.fixedCaption, c.caption);
    EXPECT_EQ(f.state.secondCaption, c.second);
    EXPECT_EQ(f.state.formulaText, c.formula);
    EXPECT_EQ(f.state.variableWord, c.word);
    EXPECT_EQ(f.state.variableSymbol, c.symbol);
    EXPECT_EQ(f.state.fixedFreq, 70.0f);
  }
}

// Each pass takes two lines, the choice and the frequency. The second pass fixes the input at -5
// and must leave the output at 70 from the first, while fixedFreq follows the latest entry. A
// negative frequency is accepted.
TEST(FixedMenu, EachPassSetsOnlyItsOwnFrequency) {
  Fixture f{"1", "70", "3", "-5"};
  f.step(Screen::FixedMenu);
  f.step(Screen::FixedMenu);
  EXPECT_EQ(f.state.outputFreq, 70.0f);
  EXPECT_EQ(f.state.inputFreq, -5.0f);
  EXPECT_EQ(f.state.fixedFreq, -5.0f);
}

const std::string kOrderHeading =
    "\fTHE ORDER OF THE SPUR = M+N, WHERE +/-N*(Fspur)-/+M*(Flo)=Fout\n"
    "THE PERMISSABLE RANGE OF THE ORDER IS 2 MIN AND 20 MAX\n"
    "        ENTER ONLY A WHOLE NUMBER\n"
    "\n";
const std::string kMin = "        MINIMUM ORDER SPUR=?? ";
const std::string kMax = "        MAXIMUM ORDER SPUR=?? ";

TEST(OrderRange, AcceptsAndRefuses) {
  struct Case {
    // An initializer_list refers to its strings and does not own them. They live as long as the
    // cases array because it is initialized in place; copying a Case elsewhere would not copy
    // them.
    std::initializer_list<std::string> lines;
    Screen next;
    std::string transcript;
  };
  const Case cases[] = {
      {{"2", "20"}, Screen::PrintPlotMenu, kOrderHeading + kMin + "2\n" + kMax + "20\n"},
      {{"1.9"}, Screen::OrderRange, kOrderHeading + kMin + "1.9\n"},
      {{"2", "20.5", "21", "3"},
       Screen::PrintPlotMenu,
       kOrderHeading + kMin + "2\n" + kMax + "20.5\n" + kMax + "21\n" + kMax + "3\n"},
      {{"5", "5", "x"},
       Screen::OrderRange,
       kOrderHeading + kMin + "5\n" + kMax +
           "5\nTHE MINIMUM ORDER MUST BE LESS THAN THE MAXIMUM ORDER\n"
           "PRESS ANY KEY TO CONTINUE...\n"},
      {{"2.5", "3"}, Screen::PrintPlotMenu, kOrderHeading + kMin + "2.5\n" + kMax + "3\n"},
  };
  for (const Case& c : cases) {
    Fixture f(c.lines);
    EXPECT_EQ(f.step(Screen::OrderRange), c.next);
    EXPECT_EQ(f.terminal.transcript(), c.transcript);
    // In the case of equal orders this proves that the key wait took the "x".
    EXPECT_EQ(f.terminal.linesLeft(), 0u);
  }
}

// The screen is cleared after the answer as well, even when the answer is refused, hence the form
// feed that ends the transcript.
TEST(PrintPlotMenu, WholeScreenAndChoices) {
  struct Case {
    const char* answer;
    Screen next;
  };
  for (const Case& c :
       {Case{"1", Screen::PlotStart}, Case{"2", Screen::Report}, Case{"3", Screen::MainMenu},
        Case{"4", Screen::PrintPlotMenu}, Case{"", Screen::PrintPlotMenu}}) {
    Fixture f{c.answer};
    EXPECT_EQ(f.step(Screen::PrintPlotMenu), c.next);
    EXPECT_EQ(f.terminal.transcript(),
              "\f>>>>>>>>>>>>>> PRINT/PLOT DATA MENU <<<<<<<<<<<<<<<<<<<\n"
              "\n"
              "           1 = CALCULATE AND PLOT DATA\n"
              "           2 = CALCULATE AND PRINT DATA AT ONE FREQ\n"
              "           3 = START PROGRAM AT BEGINNING\n"
              "TYPE IN YOUR CHOICE, AND PRESS RETURN? " +
                  std::string(c.answer) + "\n\f");
  }
}

// The script is conversion type 1, fixed output, frequency 10, orders 2 to 3, then choice 3 back
// to the main menu and 6 to leave. A screen that read one line too many or too few would put the
// later answers out of step.
TEST(Program, WalksToTheMenuAndEndsAtSixWithoutOutput) {
  Fixture f{"1", "1", "10", "2", "3", "3", "6"};
  runProgram(f.console);
  EXPECT_EQ(f.terminal.linesLeft(), 0u);
  const std::string& t = f.terminal.transcript();
  EXPECT_TRUE(t.ends_with("\n\nTYPE YOUR SELECTION AND PRESS RETURN6\n")) << t;
  EXPECT_EQ(f.printer.opens, 0);
}

}  // namespace
}  // namespace mixchart
