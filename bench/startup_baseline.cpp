// The start-up benchmark's yardstick: a C++ program that links only ncursesw and libpng (the
// libraries the programs need at start) and does next to nothing: it reads its input to the end
// and writes one line.
#include <curses.h>
#include <png.h>

#include <cstdio>
#include <iostream>
#include <string>

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
  }
  // A use of each library (newterm is ncursesw's own, not terminfo's), so that both are loaded
  // whatever the linker's habits.
  SCREEN* (*volatile open)(const char*, FILE*, FILE*) = newterm;
  std::printf("%s %u\n", curses_version(), static_cast<unsigned>(png_access_version_number()));
  return open != nullptr ? 0 : 1;
}
