// Printing helpers of loopcalc.
#include "loopcalc/output.h"

namespace loopcalc {

// Prints the items as one row, counting down so that only the last ends the line; an empty list
// prints nothing, not even a newline.
void printRow(console::Console& console, Device device,
              std::initializer_list<console::Item> items) {
  std::size_t left = items.size();
  for (const console::Item& item : items) {
    const console::End end = --left == 0 ? console::End::NewLine : console::End::NextZone;
    console.print(device, item, end);
  }
}

}  // namespace loopcalc
