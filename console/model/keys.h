// The keys that the console and its front ends tell apart, and the longest typed line. A wait for
// a key gives one character, or NUL and the old keyboard's scan code for a function or cursor key.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console::keys {

inline constexpr char kEnter = '\r';
inline constexpr char kBackspace = '\b';
inline constexpr char kEsc = '\x1B';
// Ctrl-Break: ends the program with the break report.
inline constexpr char kCtrlC = '\x03';
// The print-screen key: the program never sees it.
inline constexpr char kCtrlP = '\x10';

// The longest line a line entry takes; the rest of a longer line is dropped.
inline constexpr std::size_t kLongestLine = 255;

// Scan codes of the old keyboard.
namespace scan {
inline constexpr int kCtrlAt = 3;  // Ctrl-@, which gave NUL as its character
inline constexpr int kShiftTab = 15;
inline constexpr int kF1 = 59;  // F2 to F10 follow: 60 to 68
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPageUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kCentre = 76;  // keypad 5
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPageDown = 81;
inline constexpr int kInsert = 82;
inline constexpr int kDelete = 83;
inline constexpr int kF11 = 133;
inline constexpr int kF12 = 134;
}  // namespace scan

// The key text of a function or cursor key: NUL and its scan code.
inline std::string scanKey(int code) {
  return std::string{'\0', static_cast<char>(code)};
}

// Whether a key text (or a stream front end's input line) is one given key.
inline bool isKey(std::string_view text, char key) {
  return text.size() == 1 && text[0] == key;
}

}  // namespace console::keys
