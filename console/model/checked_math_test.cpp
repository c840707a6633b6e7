// Tests of the checked arithmetic helpers and their messages.
#include "console/model/checked_math.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "console/model/errors.h"

namespace console {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A row expects either a returned value or a FatalError. In the error rows expected is a filler 0,
// compared only if the call returns after all.
struct MathCase {
  const char* name;
  std::function<double()> call;
  double expected;      // when message is empty
  const char* message;  // the FatalError message expected, or ""
};

// Judges each row by how its call ends: a return must go with an empty message and the expected
// value, a FatalError must carry the row's message. Other exception types are not caught here, so
// they end the test at that row.
void check(const std::vector<MathCase>& cases) {
  for (const MathCase& c : cases) {
    // The rows share the same EXPECT lines, so this name is what tells a failing row from the
    // others.
    SCOPED_TRACE(c.name);
    try {
      const double result = c.call();
      EXPECT_STREQ("", c.message) << "returned " << result;
      // Tolerates four units in the last place. The ln e row may need it, since std::exp(1.0) is
      // already rounded.
      EXPECT_DOUBLE_EQ(result, c.expected);
    } catch (const FatalError& error) {
      EXPECT_EQ(error.message, c.message);
    }
  }
}

const char* const kNone = "";
const double kLargest = static_cast<double>(FLT_MAX);

// storeReal widened back, so that every case compares doubles.
double stored(double value) {
  return static_cast<double>(storeReal(value));
}
const char* const kOverflow = message::kOverflow;
const char* const kDivision = message::kDivisionByZero;
const char* const kIllegal = message::kIllegalFunctionCall;

TEST(CheckedMath, StoreReal) {
  // Halfway between the largest float and 2^128.
  const double limit = 0x1.ffffffp+127;
  // The limit is 2^128 - 2^103. The double just below it still rounds down to the largest float,
  // while the limit itself is refused, which pins the >= in storeReal. 1e-50 lies below the
  // smallest float and becomes 0 without an error.
  check({
      {"0.1", [] { return stored(0.1); }, static_cast<double>(0.1f), kNone},
      {"largest", [] { return stored(kLargest); }, kLargest, kNone},
      {"below limit", [&] { return stored(std::nextafter(limit, 0.0)); }, kLargest, kNone},
      {"-below limit", [&] { return stored(-std::nextafter(limit, 0.0)); }, -kLargest, kNone},
      {"limit", [&] { return stored(limit); }, 0, kOverflow},
      {"-limit", [&] { return stored(-limit); }, 0, kOverflow},
      {"1e300", [] { return stored(1e300); }, 0, kOverflow},
      {"infinity", [] { return stored(kInfinity); }, 0, kOverflow},
      {"NaN", [] { return stored(kNaN); }, 0, kOverflow},
      {"tiny", [] { return stored(1e-50); }, 0, kNone},
  });
}

// -0.0 == 0 holds, so -1/-0 is a division by zero and not an infinity. 1e300/1e-300 has a nonzero
// divisor and is caught only afterwards, as an infinite quotient. NaN fails the test value > 0, so
// its logarithm is an illegal call rather than an overflow.
TEST(CheckedMath, DivideLogRoot) {
  check({
      {"6/3", [] { return divide(6, 3); }, 2, kNone},
      {"1/0", [] { return divide(1, 0); }, 0, kDivision},
      {"-1/-0", [] { return divide(-1, -0.0); }, 0, kDivision},
      {"0/0", [] { return divide(0, 0); }, 0, kOverflow},
      {"huge quotient", [] { return divide(1e300, 1e-300); }, 0, kOverflow},
      {"ln 1", [] { return naturalLog(1); }, 0, kNone},
      {"ln e", [] { return naturalLog(std::exp(1.0)); }, 1, kNone},
      {"ln 0", [] { return naturalLog(0); }, 0, kIllegal},
      {"ln -1", [] { return naturalLog(-1); }, 0, kIllegal},
      {"ln NaN", [] { return naturalLog(kNaN); }, 0, kIllegal},
      {"sqrt 4", [] { return squareRoot(4); }, 2, kNone},
      {"sqrt 0", [] { return squareRoot(0); }, 0, kNone},
      {"sqrt -1", [] { return squareRoot(-1); }, 0, kIllegal},
  });
}

// 0^0 passes the zero-base check because the exponent is not negative, and std::pow gives 1. exp
// -1000 underflows to 0, which is finite and therefore no error.
TEST(CheckedMath, PowerAndExponential) {
  check({
      {"2^10", [] { return power(2, 10); }, 1024, kNone},
      {"-2^3", [] { return power(-2, 3); }, -8, kNone},
      {"0^0", [] { return power(0, 0); }, 1, kNone},
      {"4^0.5", [] { return power(4, 0.5); }, 2, kNone},
      {"0^-1", [] { return power(0, -1); }, 0, kDivision},
      {"-2^0.5", [] { return power(-2, 0.5); }, 0, kIllegal},
      {"10^400", [] { return power(10, 400); }, 0, kOverflow},
      {"exp 0", [] { return exponential(0); }, 1, kNone},
      {"exp -1000", [] { return exponential(-1000); }, 0, kNone},
      {"exp 1000", [] { return exponential(1000); }, 0, kOverflow},
  });
}

// The range is checked after rounding: -32768.5 has floor -32769 and rest 0.5, and the odd floor
// moves up to -32768, which fits; 32767.5 moves up to 32768, which does not. For infinity the rest
// is NaN, so no step is added and the range check refuses it.
TEST(CheckedMath, ToInteger) {
  check({
      {"2.5", [] { return static_cast<double>(toInteger(2.5)); }, 2, kNone},
      {"3.5", [] { return static_cast<double>(toInteger(3.5)); }, 4, kNone},
      {"-2.5", [] { return static_cast<double>(toInteger(-2.5)); }, -2, kNone},
      {"-3.5", [] { return static_cast<double>(toInteger(-3.5)); }, -4, kNone},
      {"0.5", [] { return static_cast<double>(toInteger(0.5)); }, 0, kNone},
      {"1.4999", [] { return static_cast<double>(toInteger(1.4999)); }, 1, kNone},
      {"-1.6", [] { return static_cast<double>(toInteger(-1.6)); }, -2, kNone},
      {"32767.4", [] { return static_cast<double>(toInteger(32767.4)); }, 32767, kNone},
      {"-32768.5", [] { return static_cast<double>(toInteger(-32768.5)); }, -32768, kNone},
      {"32767.5", [] { return static_cast<double>(toInteger(32767.5)); }, 0, kOverflow},
      {"-32768.6", [] { return static_cast<double>(toInteger(-32768.6)); }, 0, kOverflow},
      {"1e300", [] { return static_cast<double>(toInteger(1e300)); }, 0, kOverflow},
      {"infinity", [] { return static_cast<double>(toInteger(kInfinity)); }, 0, kOverflow},
      {"NaN", [] { return static_cast<double>(toInteger(kNaN)); }, 0, kOverflow},
  });
}

}  // namespace
}  // namespace console
