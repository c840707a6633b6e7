// The I/O of the graphics detection: the queries written to the terminal and its answers read back
// before curses takes the terminal, with a short deadline.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "console/frontend/graphics/graphics_choice.h"

namespace console::graphics {

// The size of one cell in pixels from TIOCGWINSZ (the text area's pixels divided by its columns
// and rows); zero when the terminal does not fill them in.
CellPixels windowCellPixels(int fd);

struct Detection {
  GraphicsSetup setup;
  // Keys typed while the answers were read, to be handed to the program as keys (the last
  // kTypedAheadLimit bytes).
  std::string typedAhead;
  // The start of an answer that the deadline cut off: its rest may still come among the keys.
  std::string answerStart;
  // When the queries were sent, if they were: answers (late or repeated) may come for a while.
  std::optional<std::chrono::steady_clock::time_point> askedAt;
};

// Reads the environment, sends the queries (unless shouldQuery() says not to) on `out`, and reads
// the answers from `in` until the device attributes come or `budget` has passed. Echo and line
// buffering are off meanwhile, so no answer shows; the terminal's modes are restored before it
// returns.
Detection detectGraphics(int in, int out, bool utf8,
                         std::chrono::milliseconds budget = std::chrono::milliseconds(100));

}  // namespace console::graphics
