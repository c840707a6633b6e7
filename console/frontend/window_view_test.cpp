// The display in a terminal window: its place in windows of every size, the rows a window of 24
// rows shows of either screen, the merged last row of the chart, and the cell characters.
#include "console/frontend/window_view.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace console {
namespace {

TEST(PlaceDisplay, CentredWithTheOddRowAndColumnBelowAndRight) {
  const struct {
    int rows, columns;
    bool fits;
    int shown, top, left;
  } cases[] = {
      {25, 80, true, 25, 0, 0},  {24, 80, true, 24, 0, 0}, {40, 120, true, 25, 7, 20},
      {26, 81, true, 25, 0, 0},  {27, 82, true, 25, 1, 1}, {24, 100, true, 24, 0, 10},
      {23, 80, false, 0, 0, 0},  {25, 79, false, 0, 0, 0}, {0, 0, false, 0, 0, 0},
      {100, 60, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const WindowPlacement placement = placeDisplay(c.rows, c.columns);
    EXPECT_EQ(placement.fits, c.fits) << c.columns << "x" << c.rows;
    EXPECT_EQ(placement.rows, c.shown) << c.columns << "x" << c.rows;
    EXPECT_EQ(placement.top, c.top) << c.columns << "x" << c.rows;
    EXPECT_EQ(placement.left, c.left) << c.columns << "x" << c.rows;
  }
}

// A view's rows as text, each cell's rendering joined.
std::vector<std::string> viewRows(const WindowView& view, int rows, CellForm form) {
  std::vector<std::string> text;
  for (int row = 1; row <= rows; ++row) {
    std::string line;
    for (int column = 1; column <= kColumns; ++column) line += view.cell(row, column, form);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text.push_back(line);
  }
  return text;
}

Display textScreen() {
  Display display;
  for (int row = 1; row <= kScrollRows; ++row) {
    display.text.locate(row, 1);
    display.text.putText("row " + std::to_string(row));
  }
  return display;
}

TEST(WindowView, TwentyFourRowsOfTheTextScreen) {
  Display display = textScreen();
  {
    const WindowView view(display, 24, 24);
    const auto rows = viewRows(view, 24, CellForm::Braille);
    EXPECT_EQ(rows.front(), "row 1");
    EXPECT_EQ(rows.back(), "row 24");
    EXPECT_EQ(view.viewRow(1), 1);
    EXPECT_EQ(view.viewRow(24), 24);
    EXPECT_EQ(view.viewRow(25), 0);
  }
  // The cursor on row 25 brings rows 2 to 25 into the window, and so does text there.
  for (const bool written : {false, true}) {
    display.text.locate(25, 1);
    if (written) {
      display.text.putText("row 25");
      display.text.locate(3, 3);
    }
    const WindowView view(display, 24, display.text.row());
    const auto rows = viewRows(view, 24, CellForm::Braille);
    EXPECT_EQ(rows.front(), "row 2") << written;
    EXPECT_EQ(rows.back(), written ? "row 25" : "") << written;
    EXPECT_EQ(view.viewRow(1), 0);
    EXPECT_EQ(view.viewRow(3), 2);
    EXPECT_EQ(view.viewRow(25), 24);
  }
  // 25 rows show the display as it is.
  const WindowView whole(display, 25, 3);
  EXPECT_EQ(viewRows(whole, 25, CellForm::Braille)[24], "row 25");
  EXPECT_EQ(whole.viewRow(1), 1);
}

TEST(WindowView, TheChartsLastTwoRowsMergedIntoOne) {
  Display display;
  display.mode = ScreenMode::Graphics;
  display.text.setCellObserver(&display.graphics);
  display.text.locate(23, 1);
  display.text.putText("W -1  +2 o +6 -1");
  display.text.locate(24, 1);
  display.text.putText("X -1  +3 p +6 -2");
  display.graphics.drawLine({144, 188}, {639, 188});  // row 24 from column 19: the rule
  display.text.locate(25, 19);
  display.text.putText("40        LO FREQ=");
  const WindowView view(display, 24, display.text.row());
  auto rows = viewRows(view, 24, CellForm::Ascii);
  EXPECT_EQ(rows[22], "W -1  +2 o +6 -1");
  EXPECT_EQ(rows[23], "X -1  +3 p +6 -2  40        LO FREQ=");
  EXPECT_EQ(view.viewRow(23), 23);
  EXPECT_EQ(view.viewRow(24), 24);
  EXPECT_EQ(view.viewRow(25), 24);

  // A text on row 25 wins over the whole legend part, the blanks between its words too.
  display.text.locate(25, 1);
  display.text.putText("OUT OF SPACE!");
  rows = viewRows(WindowView(display, 24, 25), 24, CellForm::Braille);
  EXPECT_EQ(rows[23], "OUT OF SPACE!     40        LO FREQ=");

  // 25 rows show both rows as they are.
  rows = viewRows(WindowView(display, 25, 25), 25, CellForm::Ascii);
  EXPECT_EQ(rows[23], "X -1  +3 p +6 -2  " + std::string(62, '.'));
  EXPECT_EQ(rows[24], "OUT OF SPACE!     40        LO FREQ=");
}

TEST(ScreenLeftBehind, TheRowsUpToTheLastOneWithText) {
  Display display;
  EXPECT_EQ(screenLeftBehind(display, CellForm::Braille), "");
  display.text.locate(2, 3);
  display.text.putText("ab  ");
  display.text.locate(4, 1);
  display.text.putText("c");
  EXPECT_EQ(screenLeftBehind(display, CellForm::Braille), "\n  ab\n\nc\n");

  Display chart;
  chart.mode = ScreenMode::Graphics;
  chart.graphics.drawLine({0, 0}, {7, 0});
  EXPECT_EQ(screenLeftBehind(chart, CellForm::Braille), "\u2809\n");
  EXPECT_EQ(screenLeftBehind(chart, CellForm::Ascii), "'\n");
}

TEST(CellCharacter, OneColumnCharactersOnly) {
  EXPECT_EQ(cellCharacter("A"), L'A');
  EXPECT_EQ(cellCharacter("\x01"), L' ');
  EXPECT_EQ(cellCharacter(""), L'?');  // nothing valid to show
  const char* saved = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = saved != nullptr ? saved : "C";
  if (std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr) {
    EXPECT_EQ(cellCharacter("\u2809"), L'\u2809');
    EXPECT_EQ(cellCharacter("\u4E00"), L'?');  // two columns wide
  }
  std::setlocale(LC_CTYPE, previous.c_str());
}

TEST(TerminalCellForm, TheSettingOrTheLocalesCharacterSet) {
  const struct {
    const char* setting;
    bool utf8;
    CellForm form;
  } cases[] = {
      {nullptr, true, CellForm::Braille}, {nullptr, false, CellForm::Ascii},
      {"ascii", true, CellForm::Ascii},   {"braille", false, CellForm::Braille},
      {"other", false, CellForm::Ascii},  {"", true, CellForm::Braille},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(terminalCellForm(c.setting, c.utf8), c.form)
        << (c.setting != nullptr ? c.setting : "unset") << " " << c.utf8;
  }
}

TEST(CellFormOf, AsciiForTheAsciiFormBrailleOtherwise) {
  EXPECT_EQ(cellFormOf(graphics::GraphicsForm::Ascii), CellForm::Ascii);
  EXPECT_EQ(cellFormOf(graphics::GraphicsForm::Braille), CellForm::Braille);
  EXPECT_EQ(cellFormOf(graphics::GraphicsForm::Sixel), CellForm::Braille);
}

}  // namespace
}  // namespace console
