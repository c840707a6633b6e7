// How one character cell of the display is shown, the same in the terminal front end, the stream
// front end's graphics dump and the last screen left behind at exit: in UTF-8, with the graphics
// screen's dots as braille or, for a terminal whose character set is not UTF-8, as ASCII.
#pragma once

#include <string>

#include "console/model/display.h"

namespace console {

// A Unicode code point as UTF-8.
std::string encodeUtf8(char32_t codePoint);

// Codes 32-126 as they are; 127-255 as the old machine's character set (code page 437) maps them
// to Unicode; the control codes 0-31 as a blank.
std::string characterUtf8(unsigned char ch);

// How the cells of the graphics screen are drawn as characters. Both forms see a cell's 8x8 dots
// as 2x4 blocks, each 4 dots wide and 2 high, set when any dot of the block is set.
enum class CellForm {
  // A braille character whose dots are the blocks (the empty one shown as a blank).
  Braille,
  // The ASCII character whose own blocks differ from the cell's in the fewest (see asciiCell);
  // a written character beyond ASCII (code 127-255) is shown as '*'.
  Ascii,
};

// The ASCII character for the 2x4 blocks of a cell, given as the bits of the braille character
// that shows them (dots 1, 2, 3 and 7 down the left, 4, 5, 6 and 8 down the right): of the blank
// and . ' : - _ | / \ + #, the one whose own pattern (a table in the code) differs from the blocks
// in the fewest, the earlier in that list on a tie.
char asciiCell(unsigned brailleBits);

// Text screen: the cell's character. Graphics screen: a written non-blank character, otherwise
// the cell's dots in the given form.
std::string renderCell(const Display& display, int row, int column,
                       CellForm form = CellForm::Braille);

// A whole row rendered, trailing blanks dropped.
std::string renderRow(const Display& display, int row, CellForm form = CellForm::Braille);

}  // namespace console
