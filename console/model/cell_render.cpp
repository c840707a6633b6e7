// How a cell is shown in UTF-8: code page 437 for the codes beyond ASCII, and on the graphics
// screen a braille character standing for the cell's dots where no character was written.
#include "console/model/cell_render.h"

#include <array>
#include <bit>

#include "console/model/font8x8.h"

namespace console {
namespace {

// Unicode of the codes 128-255 in the old machine's character set.
constexpr std::array<char16_t, 128> kHighCharacters = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  //
};

// Code 127, a small house on the old machine.
constexpr char16_t kHouse = 0x2302;
constexpr char16_t kBraille = 0x2800;

// A cell's 8x8 dots as 2x4 blocks, in the bits of the braille character that shows them: dots 1,
// 2, 3 and 7 are the left blocks from the top, 4, 5, 6 and 8 the right ones.
constexpr std::array<std::array<unsigned, 2>, 4> kBlockBits = {{{0x01, 0x08},  //
                                                                {0x02, 0x10},
                                                                {0x04, 0x20},
                                                                {0x40, 0x80}}};

unsigned blockBits(const GraphicsScreen& screen, int row, int column) {
  unsigned bits = 0;
  const int left = 8 * (column - 1), top = 8 * (row - 1);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (screen.dot(left + x, top + y)) {
        bits |= kBlockBits[static_cast<std::size_t>(y / 2)][static_cast<std::size_t>(x / 4)];
      }
    }
  }
  return bits;
}

// The ASCII characters that stand for blocks, each with its own 2x4 pattern ('#' a set block).
// Lines in any block row or column and the two diagonals each have a character of their own, so
// that lines and the frame can still be followed.
struct AsciiShape {
  char ch;
  std::array<const char*, 4> rows;
};
constexpr std::array<AsciiShape, 11> kAsciiShapes = {{
    {' ', {"  ", "  ", "  ", "  "}},
    {'.', {"  ", "  ", "##", "  "}},
    {'\'', {"##", "  ", "  ", "  "}},
    {':', {" #", " #", " #", " #"}},
    {'-', {"  ", "##", "  ", "  "}},
    {'_', {"  ", "  ", "  ", "##"}},
    {'|', {"# ", "# ", "# ", "# "}},
    {'/', {" #", " #", "# ", "# "}},
    {'\\', {"# ", "# ", " #", " #"}},
    {'+', {" #", "##", " #", "  "}},
    {'#', {"##", "##", "##", "##"}},
}};

constexpr unsigned shapeBits(const AsciiShape& shape) {
  unsigned bits = 0;
  for (std::size_t row = 0; row < 4; ++row) {
    for (std::size_t side = 0; side < 2; ++side) {
      if (shape.rows[row][side] == '#') bits |= kBlockBits[row][side];
    }
  }
  return bits;
}

// The nearest shape's character for each of the 256 block patterns, the earlier shape on a tie.
constexpr std::array<char, 256> kAsciiCells = [] {
  std::array<char, 256> cells{};
  for (unsigned bits = 0; bits < cells.size(); ++bits) {
    int fewest = 9;
    for (const AsciiShape& shape : kAsciiShapes) {
      const int differ = std::popcount(bits ^ shapeBits(shape));
      if (differ < fewest) {
        fewest = differ;
        cells[bits] = shape.ch;
      }
    }
  }
  return cells;
}();

bool hasDots(unsigned char ch) {
  for (const std::uint8_t row : fontGlyph(ch)) {
    if (row != 0) return true;
  }
  return false;
}

}  // namespace

std::string encodeUtf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::string characterUtf8(unsigned char ch) {
  if (ch >= 32 && ch < 127) return std::string(1, static_cast<char>(ch));
  if (ch == 127) return encodeUtf8(kHouse);
  if (ch >= 128) return encodeUtf8(kHighCharacters[static_cast<std::size_t>(ch - 128)]);
  return " ";
}

char asciiCell(unsigned brailleBits) {
  return kAsciiCells[brailleBits & 0xFFu];
}

std::string renderCell(const Display& display, int row, int column, CellForm form) {
  const unsigned char ch = display.text.cell(row, column);
  if (display.mode != ScreenMode::Graphics) return characterUtf8(ch);
  // On the graphics screen a written character shows as itself; a blank one (whose glyph has no
  // dots) lets the lines through.
  if (hasDots(ch)) {
    if (form == CellForm::Ascii && ch >= 127) return "*";  // no ASCII form of its own
    return characterUtf8(ch);
  }
  const unsigned bits = blockBits(display.graphics, row, column);
  if (form == CellForm::Ascii) return std::string(1, asciiCell(bits));
  return bits == 0 ? " " : encodeUtf8(static_cast<char16_t>(kBraille + bits));
}

std::string renderRow(const Display& display, int row, CellForm form) {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) text += renderCell(display, row, column, form);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace console
