// How one character cell of the display is shown in UTF-8, the same in the terminal front end,
// the stream front end's graphics dump and the last screen left behind at exit.
#pragma once

#include <string>

#include "console/model/display.h"

namespace console {

// A Unicode code point as UTF-8.
std::string encodeUtf8(char32_t codePoint);

// Codes 32-126 as they are; 127-255 as the old machine's character set (code page 437) maps them
// to Unicode; the control codes 0-31 as a blank.
std::string characterUtf8(unsigned char ch);

// Text screen: the cell's character. Graphics screen: a written non-blank character, otherwise a
// braille character whose 2x4 dots each stand for a 4-wide, 2-high block of the cell's 8x8 dots
// (set when any dot of the block is set); the empty braille character is shown as a blank.
std::string renderCell(const Display& display, int row, int column);

// A whole row rendered, trailing blanks dropped.
std::string renderRow(const Display& display, int row);

}  // namespace console
