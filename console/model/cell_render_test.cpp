// Cells in UTF-8: the old machine's character set beyond ASCII, braille for the dots of the
// graphics screen, written characters over lines, and rows without their trailing blanks.
#include "console/model/cell_render.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>
#include <vector>

namespace console {
namespace {

TEST(CharacterUtf8, CodePage437BeyondAsciiAndBlanksForControlCodes) {
  const std::pair<int, const char*> cases[] = {
      {'A', "A"},       {'~', "~"},       {' ', " "},       {0x00, " "},      {0x07, " "},
      {0x1F, " "},      {0x7F, "\u2302"}, {0x80, "\u00C7"}, {0x82, "\u00E9"}, {0x9E, "\u20A7"},
      {0xA9, "\u2310"}, {0xB0, "\u2591"}, {0xB3, "\u2502"}, {0xC9, "\u2554"}, {0xCE, "\u256C"},
      {0xDB, "\u2588"}, {0xE0, "\u03B1"}, {0xE1, "\u00DF"}, {0xE6, "\u00B5"}, {0xEA, "\u03A9"},
      {0xF1, "\u00B1"}, {0xF8, "\u00B0"}, {0xFB, "\u221A"}, {0xFE, "\u25A0"}, {0xFF, "\u00A0"},
  };
  for (const auto& [code, text] : cases) {
    EXPECT_EQ(characterUtf8(static_cast<unsigned char>(code)), text) << code;
  }
  // Every code beyond ASCII is its own character, so a typed one can be mapped back.
  std::set<std::string> seen;
  for (int code = 128; code < 256; ++code) {
    EXPECT_TRUE(seen.insert(characterUtf8(static_cast<unsigned char>(code))).second) << code;
  }
}

struct GraphicsDisplay {
  GraphicsDisplay() {
    display.mode = ScreenMode::Graphics;
    display.text.setCellObserver(&display.graphics);
  }
  Display display;
};

TEST(RenderCell, BrailleStandsForBlocksOfFourByTwoDots) {
  const struct {
    std::vector<std::pair<int, int>> dots;  // within cell (row 3, column 5)
    const char* shown;
  } cases[] = {
      {{}, " "},
      {{{0, 0}}, "\u2801"},  // dot 1
      {{{3, 1}}, "\u2801"},  // the same block
      {{{4, 0}}, "\u2808"},  // dot 4
      {{{0, 2}}, "\u2802"},  // dot 2
      {{{5, 3}}, "\u2810"},  // dot 5
      {{{1, 5}}, "\u2804"},  // dot 3
      {{{6, 4}}, "\u2820"},  // dot 6
      {{{2, 7}}, "\u2840"},  // dot 7
      {{{7, 6}}, "\u2880"},  // dot 8
      {{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}, "\u2812"},
      {{{0, 0}, {0, 2}, {0, 4}, {0, 6}}, "\u2847"},
      {{{0, 0}, {7, 7}, {4, 2}, {3, 5}}, "\u2895"},
  };
  for (const auto& c : cases) {
    GraphicsDisplay g;
    for (const auto& [x, y] : c.dots) g.display.graphics.setDot(32 + x, 16 + y, true);
    EXPECT_EQ(renderCell(g.display, 3, 5), c.shown);
    EXPECT_EQ(renderCell(g.display, 3, 6), " ");
  }
}

TEST(RenderCell, AWrittenCharacterShowsOverLinesAndABlankOneLetsThemThrough) {
  GraphicsDisplay g;
  g.display.text.locate(2, 1);
  g.display.text.putText("A \x82");
  g.display.graphics.drawLine({0, 9}, {639, 9});  // across text row 2, after the text
  EXPECT_EQ(renderCell(g.display, 2, 1), "A");
  EXPECT_EQ(renderCell(g.display, 2, 2), "\u2809");  // dots 1 and 4: block row 0 on both sides
  EXPECT_EQ(renderCell(g.display, 2, 3), "\u00E9");
  EXPECT_EQ(
      renderRow(g.display, 2), "A\u2809\u00E9" + [] {
        std::string rest;
        for (int column = 4; column <= 80; ++column) rest += "\u2809";
        return rest;
      }());
}

TEST(RenderRow, TrailingBlanksAreDropped) {
  Display text;
  text.text.locate(4, 3);
  text.text.putText("Hi \x9c ");
  EXPECT_EQ(renderRow(text, 4), "  Hi \u00A3");
  EXPECT_EQ(renderRow(text, 5), "");

  GraphicsDisplay g;
  g.display.graphics.setDot(16, 8, true);
  EXPECT_EQ(renderRow(g.display, 2), "  \u2801");
  EXPECT_EQ(renderRow(g.display, 1), "");
}

// A cell's blocks from four rows of two, '#' for a set block, as the bits asciiCell takes.
unsigned blocks(std::array<const char*, 4> rows) {
  constexpr unsigned kBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  unsigned bits = 0;
  for (std::size_t row = 0; row < 4; ++row) {
    for (std::size_t side = 0; side < 2; ++side) {
      if (rows[row][side] == '#') bits |= kBits[row][side];
    }
  }
  return bits;
}

TEST(AsciiCell, TheNearestPatternTiesToTheEarlier) {
  const struct {
    std::array<const char*, 4> rows;
    char shown;
  } cases[] = {
      // Each character's own pattern.
      {{"  ", "  ", "  ", "  "}, ' '},
      {{"  ", "  ", "##", "  "}, '.'},
      {{"##", "  ", "  ", "  "}, '\''},
      {{" #", " #", " #", " #"}, ':'},
      {{"  ", "##", "  ", "  "}, '-'},
      {{"  ", "  ", "  ", "##"}, '_'},
      {{"# ", "# ", "# ", "# "}, '|'},
      {{" #", " #", "# ", "# "}, '/'},
      {{"# ", "# ", " #", " #"}, '\\'},
      {{" #", "##", " #", "  "}, '+'},
      {{"##", "##", "##", "##"}, '#'},
      // One block off a pattern.
      {{"# ", "  ", "  ", "  "}, ' '},  // as near to the blank as to ', which comes later
      {{"  ", "  ", " #", "##"}, '_'},
      {{"# ", "# ", "# ", "  "}, '|'},
      {{" #", " #", "# ", "  "}, '/'},
      {{"##", "##", "##", "# "}, '#'},
      // Two patterns alike near: the earlier wins.
      {{"##", "##", "  ", "  "}, '\''},  // ' and - both 2 away
      {{"  ", "  ", "##", "##"}, '.'},   // . and _ both 2 away
      {{"##", "  ", "  ", "##"}, '\''},  // ' and _ both 2 away
  };
  for (const auto& c : cases) {
    EXPECT_EQ(asciiCell(blocks(c.rows)), c.shown)
        << c.rows[0] << "|" << c.rows[1] << "|" << c.rows[2] << "|" << c.rows[3];
  }
}

TEST(RenderCell, TheAsciiFormKeepsTextAndStarsWhatAsciiCannotShow) {
  GraphicsDisplay g;
  g.display.text.locate(2, 1);
  g.display.text.putText("A \x82\x7F");
  g.display.graphics.drawLine({0, 9}, {639, 9});    // block row 0 of text row 2
  g.display.graphics.drawLine({12, 16}, {12, 23});  // the right blocks of cell (3, 2)
  const struct {
    int row, column;
    const char* braille;
    const char* ascii;
  } cases[] = {
      {2, 1, "A", "A"},      {2, 2, "\u2809", "'"}, {2, 3, "\u00E9", "*"}, {2, 4, "\u2302", "*"},
      {2, 5, "\u2809", "'"}, {3, 2, "\u28B8", ":"}, {4, 1, " ", " "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(renderCell(g.display, c.row, c.column, CellForm::Braille), c.braille)
        << c.row << "," << c.column;
    EXPECT_EQ(renderCell(g.display, c.row, c.column, CellForm::Ascii), c.ascii)
        << c.row << "," << c.column;
  }
  EXPECT_EQ(renderRow(g.display, 3, CellForm::Ascii), " :");

  // The text screen is the same in either form.
  Display text;
  text.text.putText("\x82");
  EXPECT_EQ(renderCell(text, 1, 1, CellForm::Ascii), "\u00E9");
}

}  // namespace
}  // namespace console
