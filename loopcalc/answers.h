// The input helpers of the screens: a question about the loop, which goes to the printed log and
// to the screen, and the line entries of the answers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/model/console.h"

namespace loopcalc {

// The question goes to the printer as a line of the log, then to the screen with no line end, so
// that the "? " of the line entry that follows stands after it on the same row.
void ask(console::Console& console, std::string_view question);

// One line entry of several reals with the empty prompt and the question mark.
std::vector<float> answerReals(console::Console& console, std::size_t count);

// One line entry of a menu letter with the empty prompt and the question mark.
std::string answerText(console::Console& console);

}  // namespace loopcalc
