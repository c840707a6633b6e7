// The 8x8 font: every character beyond the control codes has its own glyph, and the generated
// box-drawing characters meet their neighbours at the cell edges.
#include "console/model/font8x8.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace console {
namespace {

bool blank(const Glyph& glyph) {
  for (const std::uint8_t row : glyph) {
    if (row != 0) return false;
  }
  return true;
}

std::string picture(const Glyph& glyph) {
  std::string text;
  for (const std::uint8_t row : glyph) {
    for (int x = 0; x < 8; ++x) text += (row & (0x80 >> x)) != 0 ? '#' : '.';
    text += '\n';
  }
  return text;
}

TEST(Font8x8, EveryPrintableCodeHasAGlyphOfItsOwn) {
  std::map<Glyph, int> seen;
  for (int code = 0; code < 256; ++code) {
    const Glyph& glyph = fontGlyph(static_cast<unsigned char>(code));
    // Code 127 is a character of the old machine (a small house), not a control code.
    const bool shouldBeBlank = code <= 32 || code == 255;
    EXPECT_EQ(blank(glyph), shouldBeBlank) << code;
    if (shouldBeBlank) continue;
    const auto [at, fresh] = seen.emplace(glyph, code);
    EXPECT_TRUE(fresh) << code << " looks like " << at->second << "\n" << picture(glyph);
  }
}

TEST(Font8x8, AccentedLettersKeepTheirBaseLetter) {
  const struct {
    int code;
    char base;
    int firstRow;  // the rows of the base letter that the accented one shares
  } cases[] = {{0x82, 'e', 2}, {0x81, 'u', 2}, {0xA4, 'n', 2}, {0x87, 'c', 0}, {0x80, 'C', 0}};
  for (const auto& c : cases) {
    const Glyph& accented = fontGlyph(static_cast<unsigned char>(c.code));
    const Glyph& base = fontGlyph(static_cast<unsigned char>(c.base));
    for (int row = c.firstRow; row < 7; ++row) {
      EXPECT_EQ(accented[static_cast<std::size_t>(row)], base[static_cast<std::size_t>(row)])
          << c.code << " row " << row;
    }
  }
}

// What a box-drawing glyph shows at one edge: nothing, a single line or a double one.
int arm(const Glyph& glyph, int edge) {
  std::uint8_t line = 0;  // the edge's eight dots, from the top or left
  for (int i = 0; i < 8; ++i) {
    bool on = false;
    switch (edge) {
      case 0:
        on = (glyph[0] & (0x80 >> i)) != 0;
        break;
      case 1:
        on = (glyph[7] & (0x80 >> i)) != 0;
        break;
      case 2:
        on = (glyph[static_cast<std::size_t>(i)] & 0x80) != 0;
        break;
      default:
        on = (glyph[static_cast<std::size_t>(i)] & 0x01) != 0;
        break;
    }
    if (on) line = static_cast<std::uint8_t>(line | (0x80 >> i));
  }
  if (line == 0) return 0;
  if (line == 0b00010000) return 1;
  if (line == 0b00101000) return 2;
  return -1;
}

TEST(Font8x8, BoxDrawingArmsMeetAtTheEdges) {
  // Up, down, left and right arms as the characters' names give them.
  const struct {
    int code;
    int up, down, left, right;
  } cases[] = {
      {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0},
      {0xBB, 0, 2, 2, 0}, {0xBF, 0, 1, 1, 0}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1},
      {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2},
      {0xCF, 1, 0, 2, 2}, {0xD2, 0, 2, 1, 1}, {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2},
      {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
  };
  for (const auto& c : cases) {
    const Glyph& glyph = fontGlyph(static_cast<unsigned char>(c.code));
    EXPECT_EQ(arm(glyph, 0), c.up) << c.code;
    EXPECT_EQ(arm(glyph, 1), c.down) << c.code;
    EXPECT_EQ(arm(glyph, 2), c.left) << c.code;
    EXPECT_EQ(arm(glyph, 3), c.right) << c.code;
  }
  for (int code = 0xB3; code <= 0xDA; ++code) {
    const Glyph& glyph = fontGlyph(static_cast<unsigned char>(code));
    for (int edge = 0; edge < 4; ++edge) EXPECT_GE(arm(glyph, edge), 0) << code << " " << edge;
  }
}

TEST(Font8x8, DoubleLinesJoinWithoutStrayDots) {
  const struct {
    int code;
    const char* picture;
  } cases[] = {
      {0xC9,
       "........\n"
       "........\n"
       "..######\n"
       "..#.....\n"
       "..#.####\n"
       "..#.#...\n"
       "..#.#...\n"
       "..#.#...\n"},
      {0xCE,
       "..#.#...\n"
       "..#.#...\n"
       "###.####\n"
       "........\n"
       "###.####\n"
       "..#.#...\n"
       "..#.#...\n"
       "..#.#...\n"},
      {0xD1,
       "........\n"
       "........\n"
       "########\n"
       "........\n"
       "########\n"
       "...#....\n"
       "...#....\n"
       "...#....\n"},
      {0xB7,
       "........\n"
       "........\n"
       "........\n"
       "#####...\n"
       "..#.#...\n"
       "..#.#...\n"
       "..#.#...\n"
       "..#.#...\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(picture(fontGlyph(static_cast<unsigned char>(c.code))), c.picture) << c.code;
  }
}

}  // namespace
}  // namespace console
