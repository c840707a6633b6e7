// Arithmetic as the programs need it: formulas are evaluated in double from stored floats and
// rounded to float when stored. Every error ends the program through FatalError with the old
// machine's message; nothing here returns a NaN or an infinity to the caller.
#pragma once

#include <cstdint>

namespace console {

// A stored real read into a formula: every formula is evaluated in double from the stored floats
// and the single-precision constants as written.
constexpr double wide(float value) {
  return static_cast<double>(value);
}

// Rounds to the nearest float. "Overflow" for a NaN or a value beyond the float range (a value
// that rounds to the largest float is kept).
float storeReal(double value);

// a / b. "Division by zero" when b is 0 and a is not; "Overflow" when both are 0.
double divide(double a, double b);

// Natural logarithm. "Illegal function call" for 0 or a negative value.
double naturalLog(double value);

// Square root. "Illegal function call" for a negative value.
double squareRoot(double value);

// base raised to exponent (the general power function, also used for squares). "Overflow" for a
// result beyond the double range, "Illegal function call" for a negative base with a fractional
// exponent, "Division by zero" for 0 to a negative power.
double power(double base, double exponent);

// e to the power value. "Overflow" for a result beyond the double range.
double exponential(double value);

// Nearest 16-bit integer, a value exactly halfway going to the even neighbour. "Overflow" outside
// -32768..32767.
std::int16_t toInteger(double value);

}  // namespace console
