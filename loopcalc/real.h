// Reading stored reals into a formula: every formula is evaluated in double from the stored floats
// and the single-precision constants as written, and rounded to float when it is stored.
#pragma once

namespace loopcalc {

constexpr double wide(float value) {
  return static_cast<double>(value);
}

}  // namespace loopcalc
