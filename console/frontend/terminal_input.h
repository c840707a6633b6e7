// What the terminal front end does with keys and typed lines that needs no terminal: the key texts
// of the keys curses reads, the line editor, the preview of a line being typed, and UTF-8
// decoding. Pure functions of their arguments, tested and fuzzed apart from any terminal.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/frontend/curses_key.h"
#include "console/model/display.h"

namespace console {

// The first code point of a UTF-8 text, or U+FFFD when the text is empty or does not start with a
// whole, valid UTF-8 sequence.
char32_t firstCodePoint(std::string_view text);

// The code on the old machine (128-255) of a character typed beyond ASCII, as a text of one
// character, or "" when the old machine's character set has no such character.
std::string oldMachineCharacter(char32_t codePoint);

// What a wait for a key gives for one key read by curses: `isKeyCode` marks curses's own key
// codes (KEY_...), otherwise `code` is a character. "\r" for Enter, "\b" for Backspace, NUL and
// the old scan code for function and cursor keys, the character itself for others (control
// characters as their code, characters beyond ASCII as their code on the old machine). "" for a
// key the old keyboard did not have.
std::string keyText(int code, bool isKeyCode);

// What curses's key_defined() says of a byte sequence: the key code it stands for, 0 when it
// stands for none, -1 when it is the start of a longer one.
using KeyCodeLookup = std::function<int(const std::string& sequence)>;

// The longest escape sequence of a key that decodeTypedKeys() looks up.
inline constexpr std::size_t kLongestKeySequence = 16;

// The keys of bytes typed before curses reads the terminal, as curses would give them: from an
// ESC, the longest sequence that `keyCodeOf` names as a key becomes that key code (an ESC that
// starts none is the Esc key); in a UTF-8 locale a UTF-8 sequence becomes its character (a byte
// that starts or continues none is dropped); any other byte is its own character.
std::vector<CursesKey> decodeTypedKeys(std::string_view bytes, bool utf8,
                                       const KeyCodeLookup& keyCodeOf);

// The line being typed at a line entry, edited by key texts as keyText() gives them. The text is
// always printable ASCII, at most keys::kLongestLine characters, and the edit position lies within
// it or at its end.
class LineEditor {
 public:
  enum class Result { Editing, Done, Refused };

  // Printable ASCII inserts at the edit position (Refused once the line is full); Enter ends the
  // line (Done); Backspace, Delete, Left, Right, Home and End edit and move; Esc clears the line.
  // Any other key is ignored.
  Result apply(std::string_view key);

  const std::string& text() const { return text_; }
  std::size_t position() const { return position_; }

 private:
  std::string text_;
  std::size_t position_ = 0;
};

// A cell of the 80x25 screen, 1-based.
struct ScreenPosition {
  int row = 1;
  int column = 1;
};

// The display as it will look once `text` is echoed at its cursor (wrapping and scrolling exactly
// as the echo will), written to `preview`, which is detached from any listener. Returns where the
// character at `position` of the text is shown, or the cursor after the text when `position` is
// its end (column 80 when the cursor waits beyond column 80).
ScreenPosition previewEcho(const Display& display, std::string_view text, std::size_t position,
                           Display& preview);

}  // namespace console
