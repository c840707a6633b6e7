// Exact decimal digit strings for the number formats: the first 16 significant digits of a value
// and rounding of those digits, half away from zero, done on the text and never in binary.
#pragma once

#include <string>

namespace console {

// A non-negative decimal number: the integer written by `digits` times 10 to the power `power`.
// `digits` has no leading zero, except for zero itself, which is "0".
struct Decimal {
  std::string digits = "0";
  int power = 0;
};

// The first 16 significant digits of a finite magnitude (its sign is ignored), correctly rounded
// from the exact binary value, exactly as "%.15e" writes them (but independent of the locale).
Decimal sixteenDigits(double magnitude);

// The power of ten of the first digit of a non-zero decimal.
int leadingPower(const Decimal& value);

// Rounds to a multiple of 10 to the power `power`, half away from zero by the first dropped digit;
// the result has exactly that power (digits are appended when `power` is below the value's own).
Decimal roundToPower(const Decimal& value, int power);

}  // namespace console
