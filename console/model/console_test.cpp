// The console facade over a scripted terminal: print zones, the fit check, line ends on the
// screen and the printer, line entry and its refusals, print screen and the reports.
#include "console/model/console.h"

#include <gtest/gtest.h>

#include "console/testing/console_fixture.h"

namespace console {
namespace {

using testing::screenRow;
using Fixture = testing::ConsoleFixture;

// Each X leaves the column one past a zone start, so 13 blanks follow. After the fifth the column
// is 57 and no full zone remains, so a line end replaces the blanks and the sixth X opens row 2.
TEST(PrintZones, FiveTextsInZonesAndASixthOnANewLine) {
  Fixture f;
  for (int i = 0; i < 6; ++i) f.console.print("X", End::NextZone);
  EXPECT_EQ(f.terminal.transcript(), "X" + std::string(13, ' ') + "X" + std::string(13, ' ') + "X" +
                                         std::string(13, ' ') + "X" + std::string(13, ' ') +
                                         "X\nX" + std::string(13, ' '));
  EXPECT_EQ(f.console.display().text.row(), 2);
  EXPECT_EQ(f.console.display().text.column(), 15);
}

// The number with its trailing blank is 14 characters long, so the next item starts at 0-based
// column 28: 13 visible characters, 15 blanks, then Y.
TEST(PrintZones, AFullZoneNumberPushesTheNextItemOneZoneFurther) {
  Fixture f;
  f.console.print(0.001234568f, End::NextZone);  // " 1.234568E-03 " fills the first zone
  f.console.print("Y", End::NextZone);
  EXPECT_EQ(screenRow(f.console, 1), " 1.234568E-03" + std::string(15, ' ') + "Y");
}

// " 0 " takes 3 columns and 11 blanks complete its zone. After " 4 " the column is 59, and 11 + 14
// exceeds the 21 columns left, so the line ends with no padding. The empty transcript shows that
// printer output does not reach the screen.
TEST(PrintZones, PrinterKeepsItsOwnColumnAndWrapsTheSixthZone) {
  Fixture f;
  for (int i = 0; i < 6; ++i) f.console.printerPrint(float(i), End::NextZone);
  f.console.printerNewLine();
  EXPECT_EQ(f.printer.text,
            " 0            "
            " 1            "
            " 2            "
            " 3            "
            " 4 \r\n 5            \r\n");
  EXPECT_EQ(f.terminal.transcript(), "");
}

// Column 73 leaves 8 columns. " 123.45 " and "-123.45 " need exactly 8, " 1234.56 " needs 9 and
// moves to the next row.
TEST(FitCheck, NumberAtColumn73StaysOnlyWhenItFits) {
  struct Case {
    float value;
    bool staysOnRow;
  };
  for (const Case& c : {Case{123.45f, true}, Case{-123.45f, true}, Case{1234.56f, false}}) {
    Fixture f;
    f.console.locate(5, 73);
    f.console.print(c.value, End::None);
    if (c.staysOnRow) {
      EXPECT_EQ(f.console.display().text.row(), 5) << c.value;
    } else {
      EXPECT_EQ(f.console.display().text.row(), 6) << c.value;
      EXPECT_EQ(screenRow(f.console, 6).substr(0, 1), " ");
    }
  }
}

// After a full row the screen takes the item's line end as the only one, so B lands on row 2. The
// printer has already ended the line after 80 characters, so the same item leaves an empty line
// behind it.
TEST(LineEnds, EightyCharactersThenALineEnd) {
  Fixture f;
  const std::string row(80, 'A');
  f.console.print(row);
  f.console.print("B");
  EXPECT_EQ(f.terminal.transcript(), row + "\nB\n");
  EXPECT_EQ(screenRow(f.console, 1), row);
  EXPECT_EQ(screenRow(f.console, 2), "B");

  f.console.printerPrint(row);
  EXPECT_EQ(f.printer.text, row + "\r\n\r\n");
  EXPECT_EQ(f.printer.writes.size(), 2u);
}

// The line end after "24" scrolls, which puts "2" on row 1 and the cursor on the blank row 24. Row
// 25 is outside the scrolled area: the line end after "last" moves rows 1 to 24 up once more,
// leaves row 25 alone and sets the cursor on row 24.
TEST(LineEnds, TextLongerThanARowWrapsAndScrollsRowsOneTo24) {
  Fixture f;
  for (int i = 1; i <= 24; ++i) f.console.print(std::to_string(i));
  EXPECT_EQ(screenRow(f.console, 1), "2");
  EXPECT_EQ(screenRow(f.console, 23), "24");
  EXPECT_EQ(f.console.display().text.row(), 24);
  f.console.locate(25, 1);
  f.console.print("last");
  EXPECT_EQ(screenRow(f.console, 25), "last");
  EXPECT_EQ(screenRow(f.console, 22), "24");
  EXPECT_EQ(f.console.display().text.row(), 24);
}

TEST(Locate, OutsideTheScreenIsAnIllegalFunctionCall) {
  Fixture f;
  for (auto [row, column] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}}) {
    try {
      f.console.locate(row, column);
      // ADD_FAILURE, unlike FAIL, does not leave the test, so the remaining positions are still
      // tried.
      ADD_FAILURE() << row << "," << column;
    } catch (const FatalError& error) {
      EXPECT_EQ(error.message, "Illegal function call");
    }
  }
}

TEST(Fields, WrittenWithoutFitCheckOrTrailingBlank) {
  Fixture f;
  f.console.print("A", End::None);
  f.console.printField("###.##", 12.345, End::None);
  f.console.printField("+###.###", -0.5);
  // "###.##" gives the six characters " 12.35" and "+###.###" the eight characters "  -0.500",
  // joined without a gap. The second call also shows that a field's default ending writes nothing.
  EXPECT_EQ(f.terminal.transcript(), "A 12.35  -0.500");
}

TEST(LineEntry, ValuesAndRefusals) {
  const ValueKind three[] = {ValueKind::Real, ValueKind::Real, ValueKind::Real};
  // The first two lines have one comma too few and the third one too many. The fourth has the
  // right count, and its empty middle entry reads as 0.
  Fixture f{"1 2,3", "1,2", "1,2,3,4", "1,,3"};
  const auto values = f.console.lineEntry("N", true, three);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(std::get<float>(values[0]), 1.0f);
  EXPECT_EQ(std::get<float>(values[1]), 0.0f);
  EXPECT_EQ(std::get<float>(values[2]), 3.0f);
  const std::string redo = "\nRedo from start\n";
  EXPECT_EQ(f.terminal.transcript(),
            "N? 1 2,3\n" + redo + "N? 1,2\n" + redo + "N? 1,2,3,4\n" + redo + "N? 1,,3\n");
}

// 1E39 is above the largest float, about 3.4E38. The refusal adds one line before the usual "Redo
// from start".
TEST(LineEntry, OverflowIsRefusedWithItsOwnMessage) {
  Fixture f{"1E39", "7"};
  EXPECT_EQ(f.console.inputReal("", true), 7.0f);
  EXPECT_EQ(f.terminal.transcript(), "? 1E39\n\nOverflow\nRedo from start\n? 7\n");
}

// The blanks around L are dropped from the value but stay in the echo. "A,B" counts as two values
// where one is wanted, so the third call uses up two scripted lines.
TEST(LineEntry, TextsAndAnEmptyQuestionMarkPrompt) {
  Fixture f{"  L  ", "l", "A,B", "x"};
  EXPECT_EQ(f.console.inputText("", true), "L");
  EXPECT_EQ(f.console.inputText("", true), "l");
  EXPECT_EQ(f.console.inputText("", true), "x");
  EXPECT_EQ(f.terminal.transcript(), "?   L  \n? l\n? A,B\n\nRedo from start\n? x\n");
}

// The prompt and 77 digits fill row 1, the 78th digit wraps to row 2, and the line end leaves the
// cursor on row 3.
TEST(LineEntry, ATypedLinePassingColumn80Wraps) {
  Fixture f{std::string(78, '1')};
  f.console.inputText("ABC", false);
  EXPECT_EQ(screenRow(f.console, 1), "ABC" + std::string(77, '1'));
  EXPECT_EQ(screenRow(f.console, 2), "1");
  EXPECT_EQ(f.console.display().text.row(), 3);
}

// No line is scripted, so reading one throws BreakRequest, and lineEntry lets it through instead
// of asking again.
TEST(LineEntry, EndOfInputIsABreak) {
  Fixture f;
  EXPECT_THROW(f.console.inputReal("X", false), BreakRequest);
}

TEST(Keys, CharacterFromCodeAndDate) {
  EXPECT_EQ(Console::characterFromCode(65), "A");
  EXPECT_EQ(Console::characterFromCode(255), "\xff");
  EXPECT_THROW(Console::characterFromCode(256), FatalError);
  EXPECT_THROW(Console::characterFromCode(-1), FatalError);
  Fixture f;
  EXPECT_EQ(f.console.dateText(), "03-05-1990");
  // The braces take year, month, day in the order of the struct, while the text puts the month
  // first.
  EXPECT_EQ(formatDate({2001, 3, 5}), "03-05-2001");
}

TEST(Printer, OpenedOnFirstUseAndReopenedAfterClose) {
  Fixture f;
  // Constructing the console must not open the printer; the first print does.
  EXPECT_EQ(f.printer.opens, 0);
  f.console.printerPrint("A", End::None);
  EXPECT_EQ(f.printer.opens, 1);
  f.console.closePrinter();  // an unfinished line is finished first
  EXPECT_EQ(f.printer.text, "A\r\n");
  EXPECT_EQ(f.printer.closes, 1);
  f.console.printerPrint("B");
  EXPECT_EQ(f.printer.opens, 2);
  EXPECT_EQ(f.printer.text, "A\r\nB\r\n");
}

TEST(Printer, CannotBeOpened) {
  Fixture f;
  f.printer.failOpen = true;
  try {
    f.console.printerPrint("A");
    FAIL();
  } catch (const FatalError& error) {
    EXPECT_EQ(error.message, "Device unavailable");
  }
}

TEST(Printer, ALineThatFailedIsNotSentAgainWhenTheRunEnds) {
  Fixture f;
  f.printer.failWrites = 1;
  // This print succeeds although the next write is set to fail: an unfinished line is only held
  // back. The write comes with the line end after B, and that call throws.
  f.console.printerPrint("A", End::None);
  EXPECT_THROW(f.console.printerPrint("B"), FatalError);
  f.console.shutdown();
  EXPECT_EQ(f.printer.text, "");
  EXPECT_EQ(f.printer.closes, 1);
}

TEST(PrintScreen, TextRowsGoToThePrinter) {
  Fixture f{"\x10", "5"};
  f.console.printerPrint("half", End::None);
  f.console.print(std::string(80, 'Z'));
  f.console.print("second  ");
  EXPECT_EQ(f.console.inputReal("Q", false), 5.0f);
  // The key arrives while the entry waits, so row 3 shows Q without the 5. The unfinished "half"
  // is ended first, trailing blanks are cut, and the full row of Z takes a single line end. Rows 4
  // to 25 are blank but still printed.
  std::string expected = "half\r\n" + std::string(80, 'Z') + "\r\nsecond\r\nQ\r\n";
  for (int i = 4; i <= 25; ++i) expected += "\r\n";
  EXPECT_EQ(f.printer.text, expected);
}

TEST(Reports, FatalAndBreakTexts) {
  Fixture f{"key"};
  f.console.setPlace("the main menu");
  f.console.fatalReport(FatalError{"Overflow"});
  // The leading line end is written even though the cursor is already at the start of a row.
  EXPECT_EQ(f.terminal.transcript(),
            "\nOverflow in the main menu\n\nHit any key to return to system\n");
  Fixture g;
  g.console.print("X", End::None);
  g.console.breakReport();  // the end of input ends the wait at once
  // *Break* continues the current line after X, and no blank line precedes the prompt.
  EXPECT_EQ(g.terminal.transcript(), "X*Break*\nHit any key to return to system\n");
}

}  // namespace
}  // namespace console
