// The program start, the letter menus, the resets and the entry screens with their printed log.
#include <gtest/gtest.h>

#include "loopcalc/test_support.h"

namespace loopcalc {
namespace {

using testing::Fixture;

// The first step writes to both devices, each in its own layout: the printer log opens with two
// blank lines and adds a date line that the screen leaves out. Lines end in LF in the transcript
// and in CR LF in the printed log, as in the other tests here.
TEST(ProgramStart, HeadingAndBannersDifferBetweenScreenAndPrinter) {
  Fixture f;
  EXPECT_EQ(f.step(Screen::Start), Screen::FirstMenu);
  // The title's 12 characters make the screen banner 19 + 12 + 30 = 61 columns wide and the
  // printer banner 18 + 12 + 37 = 67, so one string cannot serve for both.
  const std::string screenBanner = std::string(19, '*') + "PLL ANALYSIS" + std::string(30, '*');
  const std::string printerBanner = std::string(18, '*') + "PLL ANALYSIS" + std::string(37, '*');
  EXPECT_EQ(f.transcript(), "\fTOLMAREN\n" + screenBanner + "\n");
  EXPECT_EQ(f.printed(), "\r\n\r\n03-05-1990\r\nTOLMAREN\r\n" + printerBanner + "\r\n");
}

// Blanks around the letter are ignored, but a small letter, a longer word starting with a valid
// letter and an empty line each bring the same menu back.
TEST(Menus, OnlyTheExactCapitalLetterIsAccepted) {
  struct Case {
    Screen screen;
    std::string answer;
    Screen next;
  };
  const Case cases[] = {
      {Screen::FirstMenu, "L", Screen::LoopEntry},
      {Screen::FirstMenu, "S", Screen::StabilityEntry},
      {Screen::FirstMenu, "  S  ", Screen::StabilityEntry},
      {Screen::FirstMenu, "s", Screen::FirstMenu},
      {Screen::FirstMenu, "l", Screen::FirstMenu},
      {Screen::FirstMenu, "LOOP", Screen::FirstMenu},
      {Screen::FirstMenu, "", Screen::FirstMenu},
      {Screen::FilterMenu, "T", Screen::TEntry},
      {Screen::FilterMenu, "R", Screen::REntry},
      {Screen::FilterMenu, "t", Screen::FilterMenu},
      {Screen::FilterMenu, "TR", Screen::FilterMenu},
      {Screen::NextMenu, "A", Screen::LoopEntry},
      {Screen::NextMenu, "S", Screen::StabilityEntry},
      {Screen::NextMenu, "a", Screen::NextMenu},
      {Screen::NextMenu, "", Screen::NextMenu},
  };
  for (const Case& c : cases) {
    Fixture f{c.answer};
    EXPECT_EQ(f.step(c.screen), c.next) << c.answer;
    const std::string menuLine = c.screen == Screen::FirstMenu
                                     ? "PRESS <L> FOR LOOP PARAMETER CAL. OR <S> FOR STAB. ANALYSIS"
                                 : c.screen == Screen::FilterMenu
                                     ? "PRESS <T> FOR ENTERING T1,T2,T3 OR <R> FOR R1,R2,C1,C2"
                                     : "PRESS <A> FOR ANOTHER CAL OR <S> FOR STABILITY ANALYSIS";
    // The answer is echoed as typed, with its blanks. No accepted letter leads back to its own
    // menu, so next equal to screen marks a refused answer; a menu that could lead to itself would
    // need a separate flag.
    EXPECT_EQ(f.transcript(), menuLine + "\n? " + c.answer + "\n" +
                                  (c.next == c.screen ? "INVALID RESPONSE\n" : ""));
    // Menus leave no trace in the printed log, even when the answer is refused.
    EXPECT_EQ(f.printed(), "");
  }
}

// A reset is seen from two sides: the state equals a freshly built one, and the printer has been
// closed once. The cases without a reset prove that neither happens by accident.
TEST(Reset, ClearsEveryValueAndReopensThePrinter) {
  struct Case {
    Screen screen;
    std::string answer;
    Screen next;
    bool resets;
  };
  const Case cases[] = {
      {Screen::StabilityEntry, "", Screen::FilterMenu, true},
      {Screen::NextMenu, "A", Screen::LoopEntry, true},
      {Screen::NextMenu, "S", Screen::StabilityEntry, false},  // the reset follows there
      {Screen::NextMenu, "x", Screen::NextMenu, false},
      {Screen::FilterMenu, "x", Screen::FilterMenu, false},
  };
  for (const Case& c : cases) {
    Fixture f{c.answer};
    // Printing first opens the printer, so that a reset has something to close; the count of opens
    // is 1 from here on.
    f.console.printerPrint("LOG");
    f.state.loop.vcoGain = 5;
    f.state.W0 = 2;
    f.state.range.stopHz = -1;
    f.state.range.ln10 = 2.302585093;
    f.state.calcChoice = "S";
    EXPECT_EQ(f.step(c.screen), c.next);
    // The comparison covers the whole state, so the values set above must differ from their
    // defaults. If they did not, a case without a reset would compare equal and fail.
    EXPECT_EQ(f.state == State{}, c.resets) << c.answer;
    EXPECT_EQ(f.printer.closes, c.resets ? 1 : 0);
    // The printer is opened again by the next print, not by the reset itself: opens reaches 2 only
    // after this line, and both lines stand in one continuous log.
    f.console.printerPrint("NEXT");
    EXPECT_EQ(f.printer.opens, c.resets ? 2 : 1);
    EXPECT_EQ(f.printed(), "LOG\r\nNEXT\r\n");
  }
}

// The first line has two numbers where three are wanted. The refusal shows on the screen only; the
// log holds the question once and then the accepted values. They are printed back to back, so two
// blanks separate them: the trailing blank of one and the sign position of the next.
TEST(TEntry, RefusedLineIsAskedAgainWithTheQuestionMarkAlone) {
  Fixture f{"1,2", ".001,.0001,.00001"};
  EXPECT_EQ(f.step(Screen::TEntry), Screen::GainEntry);
  EXPECT_EQ(f.transcript(), "WHAT IS T1,T2,T3? 1,2\n\nRedo from start\n? .001,.0001,.00001\n");
  EXPECT_EQ(f.printed(), "WHAT IS T1,T2,T3\r\n .001  .0001  .00001 \r\n");
  EXPECT_EQ(f.state.loop.filter, (TimeConstants{.001f, .0001f, .00001f}));
}

// The numbers can be checked by hand against the formulas of designLoop turned round: T1 = 1000 *
// 1E-6 = .001, T2 = 100 * 1E-6 = .0001 and T3 = 100 * 1E-7 = .00001. Unlike the T entry, the rows
// are laid out in zones of 14 columns.
TEST(REntry, LogsTheComponentsAndTheDerivedTimeConstants) {
  Fixture f{"1000,100,1E-6,1E-7"};
  EXPECT_EQ(f.step(Screen::REntry), Screen::GainEntry);
  // The time constants are logged only: the screen goes straight on.
  EXPECT_EQ(f.transcript(), "WHAT IS R1,R2,C1,C2? 1000,100,1E-6,1E-7\n");
  EXPECT_EQ(f.printed(),
            "WHAT IS R1,R2,C1,C2\r\n"
            " 1000          100           .000001       .0000001 \r\n"
            "THE VALUES OF T1, T2, T3 ARE\r\n"
            " .001          .0001         .00001 \r\n");
}

TEST(GainEntry, LogsBothQuestionsAndSetsLn10) {
  Fixture f{"6283185,.5,100", "1E-9,1E-9,1E6"};
  EXPECT_EQ(f.step(Screen::GainEntry), Screen::SweepPrompt);
  EXPECT_EQ(f.transcript(),
            "WHAT IS VCO SENS(K1), PHASE DET GAIN(K2), & N? 6283185,.5,100\n"
            "WHAT IS OP AMP RESP(T0),VCO RESP(T4),& OP AMP GAIN(A0)? 1E-9,1E-9,1E6\n");
  EXPECT_EQ(f.printed(),
            "WHAT IS VCO SENS(K1), PHASE DET GAIN(K2), & N\r\n"
            " 6283185       .5            100 \r\n"
            "WHAT IS OP AMP RESP(T0),VCO RESP(T4),& OP AMP GAIN(A0)\r\n"
            " 1E-09         1E-09         1000000 \r\n");
  // The expected value is a double, so this fails if the constant is rounded to a float on its way
  // into the state.
  EXPECT_EQ(f.state.range.ln10, 2.302585093);
  EXPECT_EQ(f.state.loop.opAmpGain, 1E6f);
}

// The range runs from 1000 down to 100, and the expected output is the headings with no row
// beneath them, which keeps the test to the prompt and its return. Only the printer gets the line
// of 67 stars, and the question is missing from its log.
TEST(SweepPrompt, AsksOnTheScreenOnlyAndComesBackAfterTheSweep) {
  Fixture f{"1000,100,5"};
  testing::setExampleLoop(f.state);
  EXPECT_EQ(f.step(Screen::SweepPrompt), Screen::SweepPrompt);
  EXPECT_EQ(f.transcript(),
            "WHAT IS START(B1),STOP(B2),& STEP/DEC(S1) FREQ? 1000,100,5\n"
            "  FREQ(HZ)     G(S)H(S)(DB)     DEGREES      E/EN(DB)      CLR(DB)\n");
  EXPECT_EQ(f.printed(),
            std::string(67, '*') +
                "\r\n  FREQ(HZ)     G(S)H(S)(DB)     DEGREES      E/EN(DB)      CLR(DB)\r\n");
}

// The question takes 65 columns and the question mark with its blank 2 more, so 13 characters of
// the answer fit before column 80 and the echo breaks inside 1000. On the printer the first five
// values fill the five zones of a row. T1 follows from GK = 1000 / (100 * 1000^2) * .5 = 5E-6
// times the root of Q, about 2.414.
TEST(LoopEntry, ShortValuesLeaveNAloneOnTheSecondPrintedRow) {
  Fixture f{"1000,.5,45,1000,.000001,100"};
  EXPECT_EQ(f.step(Screen::LoopEntry), Screen::NextMenu);
  // The echoed answer passes column 80 and wraps there.
  EXPECT_EQ(f.transcript(),
            "WHAT IS K1(R/V-S),K2(V/R),PHASE MARGIN(DEG.),W0(RAD),C1(FARADS),N? 1000,.5,45,10\n"
            "00,.000001,100\n"
            "\n"
            "T1(SEC)       T2(SEC)       T3(SEC)       R1(OHMS)      R2(OHMS)\n"
            "C1            C2\n"
            " 1.207107E-05                .002          4.142135E-04 \n"
            " 12.07107      2000          .000001       2.071067E-07 \n"
            "\n"
            "LOOP BANDWIDTH(HZ) IS        159.1546 \n");
  EXPECT_EQ(f.printed(),
            "WHAT IS K1(R/V-S),K2(V/R),PHASE MARGIN(DEG.),W0(RAD),C1(FARADS),N\r\n"
            "\r\n"
            " 1000          .5            45            1000          .000001 \r\n"
            " 100 \r\n"
            "\r\n"
            "\r\n"
            "T1(SEC)       T2(SEC)       T3(SEC)       R1(OHMS)      R2(OHMS)\r\n"
            "C1            C2\r\n"
            " 1.207107E-05                .002          4.142135E-04 \r\n"
            " 12.07107      2000          .000001       2.071067E-07 \r\n"
            "\r\n"
            "\r\n"
            "LOOP BANDWIDTH(HZ) IS        159.1546 \r\n");
}

// Three answers lead through the first menu, the filter menu and the T entry. The gain entry then
// finds no answer left, and the resulting BreakRequest is what leaves runProgram, with the
// unanswered question last on the screen.
TEST(Program, NeverEndsByItself) {
  Fixture f{"S", "T", "1,2,3"};
  EXPECT_THROW(runProgram(f.console), console::BreakRequest);
  EXPECT_TRUE(
      f.transcript().ends_with("\n? T\nWHAT IS T1,T2,T3? 1,2,3\n"
                               "WHAT IS VCO SENS(K1), PHASE DET GAIN(K2), & N? "))
      << f.transcript();
}

}  // namespace
}  // namespace loopcalc
