// Small printing helpers shared by the screens and the calculations: rows of items in print zones
// on the screen or the printer, and the questions about the loop, which go to both.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/model/console.h"

namespace loopcalc {

using console::Device;

// Each item advances to the next print zone, the last one ends the row.
void printRow(console::Console& console, Device device, std::initializer_list<console::Item> items);

// The question goes to the printer as a line of the log, then to the screen with no line end, so
// that the "? " of the line entry that follows stands after it on the same row.
void ask(console::Console& console, std::string_view question);

// One line entry of several reals with the empty prompt and the question mark.
std::vector<float> answerReals(console::Console& console, std::size_t count);

// One line entry of a menu letter with the empty prompt and the question mark.
std::string answerText(console::Console& console);

}  // namespace loopcalc
