// Tests of the coloured braille cells and the bigger view of the graphics screen.
#include "console/frontend/graphics/braille_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/model/cell_render.h"

namespace console::graphics {
namespace {

using Kind = CellTone::Kind;

struct Screen {
  Display display;
  Screen() {
    display.mode = ScreenMode::Graphics;
    display.text.setCellObserver(&display.graphics);
  }
  void draw(DrawTag tag, Point a, Point b, std::uint16_t mask = 0xFFFF) {
    display.graphics.setTag(tag);
    display.graphics.drawLine(a, b, 1, mask);
  }
  void write(DrawTag tag, int row, int column, unsigned char ch) {
    display.graphics.setTag(tag);
    display.text.locate(row, column);
    display.text.putChar(ch, false);
  }
};

const CellTone& toneAt(const std::vector<CellTone>& tones, int scale, int row, int column) {
  return tones[static_cast<std::size_t>((row - 1) * kColumns * scale + column - 1)];
}

constexpr DrawTag kGrid{DrawRole::Grid};
constexpr DrawTag kFrame{DrawRole::Frame};
constexpr DrawTag kOutline{DrawRole::FilterOutline};
constexpr DrawTag kFirstSpur{DrawRole::SpurLine, 1, -1, 'A'};
constexpr DrawTag kSecondSpur{DrawRole::SpurLine, 2, -1, 'B'};
const CellTone kDim{Kind::Dim, {}};
const CellTone kPlain{};
const CellTone kFirstColour{Kind::Coloured, chart_palette::spurLine(0)};
const CellTone kSecondColour{Kind::Coloured, chart_palette::spurLine(1)};
const CellTone kOutlineColour{Kind::Coloured, chart_palette::kFilterOutline};

TEST(BrailleView, EachCellTakesTheToneOfTheElementWithMostDots) {
  Screen s;
  // Row 2 (dot rows 8-15): a dashed grid line over the whole row.
  s.draw(kGrid, {0, 9}, {639, 9}, 0xF0F0);
  // Cell (2, 5) (dots 32-39): a first spur line of 8 dots across it, on top of the grid.
  s.draw(kFirstSpur, {32, 12}, {39, 12});
  // Cell (2, 7) (dots 48-55): two spur lines of 4 dots each, the second wins the tie.
  s.draw(kFirstSpur, {48, 14}, {51, 14});
  s.draw(kSecondSpur, {52, 14}, {55, 14});
  // Cell (2, 9): a frame line of 8 dots outweighs 4 grid dots.
  s.draw(kFrame, {64, 10}, {71, 10});
  // Cell (4, 3): a filter outline.
  s.draw(kOutline, {16, 28}, {23, 28});
  // Cell (4, 5): a line drawn in the background colour takes its dots away again.
  s.draw(kFirstSpur, {32, 28}, {39, 28});
  s.display.graphics.setTag(kFrame);
  s.display.graphics.drawLine({32, 28}, {39, 28}, 0);

  const std::vector<CellTone> tones = cellTones(s.display, 1);
  ASSERT_EQ(tones.size(), static_cast<std::size_t>(kRows * kColumns));
  EXPECT_EQ(toneAt(tones, 1, 2, 1), kDim) << "grid dots are dim";
  EXPECT_EQ(toneAt(tones, 1, 2, 5), kFirstColour);
  EXPECT_EQ(toneAt(tones, 1, 2, 7), kSecondColour) << "a tie goes to the later element";
  EXPECT_EQ(toneAt(tones, 1, 2, 9), kPlain) << "the frame is in the terminal's own colour";
  EXPECT_EQ(toneAt(tones, 1, 4, 3), kOutlineColour);
  EXPECT_EQ(toneAt(tones, 1, 4, 5), kPlain);
  EXPECT_EQ(toneAt(tones, 1, 1, 1), kPlain) << "no dots";
}

TEST(BrailleView, LettersTakeTheirLinesColourAndCoverTheDotsBelow) {
  Screen s;
  s.draw(kFirstSpur, {0, 4}, {639, 4});
  s.write(kFirstSpur, 1, 10, 'A');
  s.write(DrawTag{DrawRole::Heading}, 1, 20, 'H');
  s.write(kFirstSpur, 1, 30, ' ');  // a blank covers the line's dots as any character does
  const std::vector<CellTone> tones = cellTones(s.display, 1);
  EXPECT_EQ(toneAt(tones, 1, 1, 10), kFirstColour);
  EXPECT_EQ(toneAt(tones, 1, 1, 20), kPlain);
  EXPECT_EQ(toneAt(tones, 1, 1, 30), kPlain);
  EXPECT_EQ(toneAt(tones, 1, 1, 31), kFirstColour);
}

TEST(BrailleView, ScrolledRowsKeepTheirOwners) {
  Screen s;
  s.draw(kGrid, {0, 17}, {639, 17});  // row 3
  s.display.graphics.rowsScrolled();
  const std::vector<CellTone> tones = cellTones(s.display, 1);
  EXPECT_EQ(toneAt(tones, 1, 2, 1), kDim);
  EXPECT_EQ(toneAt(tones, 1, 3, 1), kPlain);
}

TEST(BrailleView, BiggerViewHasTheFullVerticalResolution) {
  Screen s;
  // Dots in screen cell (1, 1): one in each of the 4x4 quarters, at distinct places.
  s.display.graphics.setDot(0, 0, true);  // top-left quarter, braille dot 1
  s.display.graphics.setDot(7, 1, true);  // top-right quarter, x 3 of 4: dot 4 row 2 -> dot 5
  s.display.graphics.setDot(2, 7, true);  // bottom-left quarter, x 2, y 3: dot 8
  s.display.graphics.setDot(5, 6, true);  // bottom-right quarter, x 1, y 2: dot 3
  s.write(DrawTag{}, 2, 1, 'Q');
  const auto braille = [](unsigned bits) {
    return encodeUtf8(static_cast<char32_t>(0x2800 + bits));
  };
  EXPECT_EQ(bigBrailleCell(s.display, 1, 1), braille(0x01));
  EXPECT_EQ(bigBrailleCell(s.display, 1, 2), braille(0x10));
  EXPECT_EQ(bigBrailleCell(s.display, 2, 1), braille(0x80));
  EXPECT_EQ(bigBrailleCell(s.display, 2, 2), braille(0x04));
  EXPECT_EQ(bigBrailleCell(s.display, 1, 3), " ");
  // A character is written once, in the top-left cell of its block.
  EXPECT_EQ(bigBrailleCell(s.display, 3, 1), "Q");
  EXPECT_EQ(bigBrailleCell(s.display, 3, 2), " ");
  EXPECT_EQ(bigBrailleCell(s.display, 4, 1), " ");
  EXPECT_EQ(bigBrailleCell(s.display, 4, 2), " ");

  s.draw(kFirstSpur, {8, 2}, {11, 2});  // screen cell (1, 2), its top-left quarter
  s.write(kFirstSpur, 5, 1, 'A');
  const std::vector<CellTone> tones = cellTones(s.display, 2);
  ASSERT_EQ(tones.size(), static_cast<std::size_t>(4 * kRows * kColumns));
  EXPECT_EQ(toneAt(tones, 2, 1, 3), kFirstColour);
  EXPECT_EQ(toneAt(tones, 2, 1, 4), kPlain);
  EXPECT_EQ(toneAt(tones, 2, 9, 1), kFirstColour);
  EXPECT_EQ(toneAt(tones, 2, 9, 2), kPlain) << "only the letter's own cell is coloured";
}

TEST(BrailleView, ScaleByWindowSize) {
  EXPECT_EQ(brailleScale(80, 25), 1);
  EXPECT_EQ(brailleScale(159, 50), 1);
  EXPECT_EQ(brailleScale(160, 49), 1);
  EXPECT_EQ(brailleScale(160, 50), 2);
  EXPECT_EQ(brailleScale(300, 90), 2);
}

TEST(BrailleView, TerminalColours) {
  struct Case {
    Rgb rgb;
    int colours;
    int index;
  };
  const std::vector<Case> cases = {
      {{220, 20, 30}, 8, 1},   {{0, 140, 40}, 8, 2},        {{245, 130, 0}, 8, 3},
      {{0, 80, 210}, 8, 4},    {{230, 40, 170}, 8, 5},      {{0, 160, 170}, 16, 6},
      {{0, 0, 0}, 256, 16},    {{255, 255, 255}, 256, 231}, {{255, 0, 0}, 256, 196},
      {{0, 95, 135}, 256, 24}, {{128, 128, 128}, 256, 244}, {{215, 215, 215}, 256, 188},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(terminalColour(c.rgb, c.colours), c.index)
        << int{c.rgb.r} << "," << int{c.rgb.g} << "," << int{c.rgb.b} << " in " << c.colours;
  }
}

}  // namespace
}  // namespace console::graphics
