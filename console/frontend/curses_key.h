// One key as the terminal front end reads it from curses (a character, or one of curses's key
// codes), shared by the terminal, its typeahead and the filter that keeps the terminal's answers
// out of the keys; and the one test for the break key.
#pragma once

#include "console/model/keys.h"

namespace console {

struct CursesKey {
  bool isKeyCode = false;  // one of curses's key codes (KEY_...), else a character
  int code = 0;            // the key code, or the character (ASCII and beyond)
  bool operator==(const CursesKey&) const = default;
};

// Ctrl-C, which the terminal front end takes as Ctrl-Break wherever it reads keys.
inline bool isBreakKey(const CursesKey& key) {
  return !key.isKeyCode && key.code == keys::kCtrlC;
}

}  // namespace console
