// Numbers of the batch commands as text: the shortest text that reads back to the same float, so
// that a number in a CSV file is exactly the float the calculation stored.
#pragma once

#include <string>

namespace console::batch {

// std::to_chars of the float itself (not of a double): 0.1f gives "0.1", 1E6f gives "1e+06".
// The stored reals are always finite (storeReal refuses the rest).
std::string shortest(float value);

// The same text appended to out, for long tables.
void appendShortest(std::string& out, float value);

}  // namespace console::batch
