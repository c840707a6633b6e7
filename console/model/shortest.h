// Numbers as text: the shortest text that reads back to the same value, so that a number in a
// CSV file is exactly the float the calculation stored (or the double an analysis computed).
#pragma once

#include <string>

namespace console {

// std::to_chars of the value itself: 0.1f gives "0.1", 1E6f gives "1e+06", and the double 0.1
// gives "0.1" too. A zero of either sign is "0". The values are finite (storeReal refuses the
// rest; the analyses check theirs).
std::string shortest(float value);
std::string shortest(double value);

// The same text appended to out, for long tables.
void appendShortest(std::string& out, float value);
void appendShortest(std::string& out, double value);

}  // namespace console
