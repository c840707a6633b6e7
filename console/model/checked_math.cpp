// Checked arithmetic: every result is finite or the program ends with the old machine's message.
#include "console/model/checked_math.h"

#include <cmath>

#include "console/model/errors.h"

namespace console {

namespace {

[[noreturn]] void fail(const char* message) {
  throw FatalError{message};
}

double finite(double result) {
  if (!std::isfinite(result)) fail(message::kOverflow);
  return result;
}

}  // namespace

float storeReal(double value) {
  // Halfway between the largest float and 2^128: from here on the nearest float is infinity.
  // Compared before the conversion, which is undefined for values beyond the float range.
  constexpr double kFloatLimit = 0x1.ffffffp+127;
  if (std::isnan(value) || std::fabs(value) >= kFloatLimit) fail(message::kOverflow);
  return static_cast<float>(value);
}

double divide(double a, double b) {
  if (b == 0) fail(a == 0 ? message::kOverflow : message::kDivisionByZero);
  return finite(a / b);
}

double naturalLog(double value) {
  if (!(value > 0)) fail(message::kIllegalFunctionCall);
  return finite(std::log(value));
}

double squareRoot(double value) {
  if (!(value >= 0)) fail(message::kIllegalFunctionCall);
  return finite(std::sqrt(value));
}

double power(double base, double exponent) {
  if (base == 0 && exponent < 0) fail(message::kDivisionByZero);
  if (base < 0 && std::isfinite(exponent) && std::trunc(exponent) != exponent) {
    fail(message::kIllegalFunctionCall);
  }
  return finite(std::pow(base, exponent));
}

double exponential(double value) {
  return finite(std::exp(value));
}

std::int16_t toInteger(double value) {
  if (std::isnan(value)) fail(message::kOverflow);
  // Nearest integer, ties to even, without relying on the floating-point rounding mode.
  double nearest = std::floor(value);
  const double rest = value - nearest;  // exact for any double
  if (rest > 0.5 || (rest == 0.5 && std::fmod(nearest, 2.0) != 0)) nearest += 1;
  if (nearest < -32768.0 || nearest > 32767.0) fail(message::kOverflow);
  return static_cast<std::int16_t>(nearest);
}

}  // namespace console
