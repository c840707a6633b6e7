// Rows of print items in print zones on the screen or the printer, shared by the screens and the
// calculations.
#pragma once

#include <initializer_list>

#include "console/model/console.h"

namespace loopcalc {

using console::Device;

// Each item advances to the next print zone, the last one ends the row.
void printRow(console::Console& console, Device device, std::initializer_list<console::Item> items);

}  // namespace loopcalc
