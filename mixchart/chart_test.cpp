// Whole charts, compared cell by cell and dot by dot with a screen drawn here from the chart's
// rules: the texts at their places, the window, frame, grid and outlines, then each spur line with
// edge points worked out by hand from the mixer's equations, its two labels and its legend line.
#include "mixchart/chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/model/checked_math.h"
#include "mixchart/chart_test_support.h"

namespace mixchart {
namespace {

using console::testing::screenRow;
using testing::ExpectedChart;
using testing::Program;
using testing::setup;

struct TextItem {
  int row, column;
  std::string text;
};

struct SpurLine {
  double x1, y1, x2, y2;
  int row1, column1, row2, column2;
  char letter;
  std::string legend;  // at row 2 + the line's index, column 1
};

struct OutlineCorners {
  double xLow, yTop, xHigh, yBottom;
};

std::vector<TextItem> captions(const std::string& variableWord) {
  std::vector<TextItem> items = {
      {24, 19, std::string(58, '-')}, {13, 18, " 0 "}, {23, 30, variableWord + " FREQ"},
      {23, 56, "(X AXIS FREQ)"},      {1, 4, "N"},     {1, 8, "M"}};
  for (int i = 0; i < 4; ++i) items.push_back({6 + i, 19, std::string(1, "SPUR"[i])});
  for (int i = 0; i < 5; ++i) items.push_back({15 + i, 19, std::string(1, "DELTA"[i])});
  return items;
}

void drawExpected(ExpectedChart& e, const std::vector<TextItem>& texts,
                  const std::vector<OutlineCorners>& outlines, const std::vector<SpurLine>& lines) {
  for (const TextItem& t : texts) e.text(t.row, t.column, t.text);
  e.window();
  e.line(0, 100, 100, 100);  // the frame, as a box draws it
  e.line(0, 0, 100, 0);
  e.line(100, 0, 100, 100);
  e.line(0, 0, 0, 100);
  for (int x = 10; x <= 90; x += 10) e.line(x, 0, x, 100, 0xF0F0);
  for (int y = 10; y <= 90; y += 10) e.line(0, y, 100, y, 0xFF00);
  for (const OutlineCorners& o : outlines) {
    e.line(o.xLow, o.yTop, o.xHigh, 50);
    e.line(o.xHigh, 50, o.xHigh, o.yBottom);
    e.line(o.xHigh, o.yBottom, o.xLow, 50);
    e.line(o.xLow, 50, o.xLow, o.yTop);
  }
  int legendRow = 2;
  for (const SpurLine& l : lines) {
    e.line(l.x1, l.y1, l.x2, l.y2);
    e.text(l.row1, l.column1, std::string(1, l.letter));
    e.text(l.row2, l.column2, std::string(1, l.letter));
    e.text(legendRow++, 1, l.legend);
  }
}

// Some dots of the frame must be set, whatever else the screens agree on.
void expectFrameDrawn(const console::Display& d) {
  EXPECT_TRUE(d.graphics.dot(170, 171));
  EXPECT_TRUE(d.graphics.dot(596, 28));
  EXPECT_TRUE(d.graphics.dot(383, 171));
}

TEST(Chart, FixedOutputWithoutFilters) {
  Program p(setup("1", "1", "10"));
  p.answer({"50", "150", "100", "0", ""});
  plotDialogue(Screen::PlotStart, p.state, p.console);
  const Lettering lettering = drawChart(p.state, p.console);

  // Offsets: (-2,1) -x/2-10; (-1,1) -20; (-1,2) x-30; (1,-2) x-10; (1,-1) 0; (2,-1) -x/2.
  // Chart y = offset/2 + 50; x = frequency - 50.
  std::vector<TextItem> texts = {
      {1, 35, "DOWNCONVERTER: Fin>LO>Fout"},
      {2, 25, "FIXED OUT= 10   N+M<= 3   N*Fx + M*Flo = Fout"},
      {25, 30, "LO FREQ="},
      {25, 19, " 40 "},
      {25, 73, " 140 "},
      {25, 46, " 90 "},
      {23, 19, " 50 "},
      {23, 73, " 150 "},
      {23, 46, " 100 "},
      {22, 17, "-100 "},
      {4, 17, " 100 "},
  };
  for (const TextItem& t : captions("INPUT")) texts.push_back(t);
  const std::vector<SpurLine> lines = {
      {0, 32.5, 100, 7.5, 16, 21, 21, 76, 'A', "A -2  +1"},
      {0, 40, 100, 40, 15, 21, 15, 76, 'B', "B -1  +1"},
      {0, 60, 80, 100, 11, 21, 4, 64, 'C', "C -1  +2"},
      {0, 70, 60, 100, 9, 21, 4, 54, 'D', "D +1  -2"},
      {0, 50, 100, 50, 13, 21, 13, 76, 'E', "E +1  -1"},
      {0, 37.5, 100, 12.5, 15, 21, 20, 76, 'F', "F +2  -1"},
  };
  ExpectedChart expected;
  drawExpected(expected, texts, {}, lines);
  expectFrameDrawn(expected.display());
  testing::expectSameScreen(p.console.display(), expected.display());
  EXPECT_EQ(lettering.labelCode, 71);
  EXPECT_EQ(lettering.legendRow, 8);
}

TEST(Chart, TwoFiltersAndANegativeDelta) {
  Program p(setup("1", "1", "10"));
  p.answer({"-50", "150", "-50", "2", "100", "10", "20", ""});
  plotDialogue(Screen::PlotStart, p.state, p.console);
  drawChart(p.state, p.console);

  // With a negative delta no end offset lies within +-delta: only top and bottom hits remain.
  // Crossings x(d): (-1,2) d+30, (1,-2) d+10, the parallel (-1,1) and (1,-1) 0; top d = -50,
  // bottom d = +50; chart x = (x + 50) / 2. (-2,1) and (2,-1) meet the top only.
  std::vector<TextItem> texts = {
      {1, 35, "DOWNCONVERTER: Fin>LO>Fout"},
      {2, 25, "FIXED OUT= 10   N+M<= 3   N*Fx + M*Flo = Fout"},
      {3, 25, "FILTERS: Fc= 100  BW1= 10  BW2= 20 "},
      {25, 30, "LO FREQ="},
      {25, 19, " 60 "},
      {25, 73, " 140 "},
      {25, 46, " 100 "},
      {23, 19, "-50 "},
      {23, 73, " 150 "},
      {23, 46, " 50 "},
      {22, 17, " 50 "},
      {4, 17, "-50 "},
  };
  for (const TextItem& t : captions("INPUT")) texts.push_back(t);
  std::vector<OutlineCorners> outlines;
  for (const double b : {10.0, 20.0}) {
    const double upper = b / 2 + std::sqrt(b * b / 4 + 100.0 * 100.0);
    outlines.push_back({(upper - b + 50) / 2, 50 - b, (upper + 50) / 2, 50 + b});
  }
  const std::vector<SpurLine> lines = {
      {25, 100, 25, 0, 4, 35, 22, 35, 'A', "A -1  +1"},
      {15, 100, 65, 0, 4, 30, 22, 56, 'B', "B -1  +2"},
      {5, 100, 55, 0, 4, 25, 22, 51, 'C', "C +1  -2"},
      {25, 100, 25, 0, 4, 35, 22, 35, 'D', "D +1  -1"},
  };
  ExpectedChart expected;
  drawExpected(expected, texts, outlines, lines);
  expectFrameDrawn(expected.display());
  testing::expectSameScreen(p.console.display(), expected.display());
}

TEST(Chart, TextsStayOnTheirRows) {
  struct Case {
    const char* name;
    std::vector<std::string> setup, dialogue;
    int row;
    std::string text;  // the whole row, trailing blanks dropped
  };
  const std::string blanks18(18, ' ');
  const Case cases[] = {
      {"a long plotMax ends at column 80",
       {"1", "1", "10", "2", "3"},
       {"50", "123456.7", "100", "0", ""},
       23,
       blanks18 + " 50" + std::string(8, ' ') + "INPUT FREQ" + std::string(7, ' ') +
           "61753.35 (X AXIS FREQ)   123456.7"},
      {"a long secondRight ends at column 80",
       {"2", "1", ".001", "2", "3"},
       {"50", "150", "100", "0", ""},
       25,
       blanks18 + " 50.001" + std::string(4, ' ') + "LO FREQ=" + std::string(9, ' ') + "100.001" +
           std::string(19, ' ') + "150.001"},
      {"a long heading is cut at column 80",
       {"1", "1", "1.234567E+20", "2", "19.5"},
       {"50", "150", "100", "0", ""},
       2,
       std::string(24, ' ') + "FIXED OUT= 1.234567E+20   N+M<= 19.5   N*Fx + M*Flo = Fo"},
      {"long filter values are cut at column 80",
       {"1", "1", "10", "2", "3"},
       {"50", "150", "100", "2", "1234567", "-1.234567E-12", "-1.234567E-12", ""},
       3,
       std::string(24, ' ') + "FILTERS: Fc= 1234567  BW1=-1.234567E-12  BW2=-1.234567E-"},
      {"no filter leaves row 3 empty",
       {"1", "1", "10", "2", "3"},
       {"50", "150", "100", "3", ""},
       3,
       ""},
  };
  for (const Case& c : cases) {
    Program p(c.setup);
    p.answer(c.dialogue);
    plotDialogue(Screen::PlotStart, p.state, p.console);
    p.state.minOrder = 30;  // no spur lines: only the texts matter here
    drawChart(p.state, p.console);
    EXPECT_EQ(screenRow(p.console, c.row), c.text) << c.name;
    // Nothing has scrolled.
    EXPECT_EQ(screenRow(p.console, 24), blanks18 + std::string(58, '-')) << c.name;
  }
}

TEST(Chart, MoreLinesThanLettersAndLegendSlots) {
  // Orders 2 to 20 with a delta so large that all 380 lines cross the chart from side to side.
  Program p(setup("1", "1", "10", "2", "20"));
  p.answer({"50", "150", "1E+06", "0", ""});
  plotDialogue(Screen::PlotStart, p.state, p.console);
  const Lettering lettering = drawChart(p.state, p.console);
  EXPECT_EQ(lettering.labelCode, 65 + 380);
  EXPECT_EQ(lettering.legendRow, 49);
  EXPECT_EQ(screenRow(p.console, 25).substr(0, 13), "OUT OF SPACE!");
  // The 23rd product is (-13, 2), the 47th (-10, 2).
  EXPECT_EQ(screenRow(p.console, 24).substr(0, 16), "W-13  +2 o-10 +2");
  // The last line, (19, -1), is lettered with the character for codes past 255.
  EXPECT_EQ(p.console.display().text.cell(console::toInteger(lettering.labelRow),
                                          console::toInteger(lettering.labelColumn)),
            '*');
}

}  // namespace
}  // namespace mixchart
