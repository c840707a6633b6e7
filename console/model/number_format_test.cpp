// Tests of the plain number format and the formatted fields.
#include "console/model/number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>

namespace console {
namespace {

struct RealCase {
  float value;
  const char* text;
};

// The form depends on the power of the last digit kept, not on size alone. .1234567 ends at 10^-7
// and stays fixed, while .01234567 ends at 10^-8 and takes an exponent. 10000000 takes one too, as
// it would need eight integer digits.
TEST(FormatReal, Examples) {
  const RealCase cases[] = {
      {0.0f, " 0"},
      {1.0f, " 1"},
      {-2.5f, "-2.5"},
      {0.5f, " .5"},
      {1.0f / 3.0f, " .3333333"},
      {2.0f / 3.0f, " .6666667"},
      {1234567.0f, " 1234567"},
      {12345678.0f, " 1.234568E+07"},
      {10000000.0f, " 1E+07"},
      {0.000001f, " .000001"},
      {0.0000001f, " .0000001"},
      {0.00000001f, " 1E-08"},
      {0.01234567f, " 1.234567E-02"},
      {0.1234567f, " .1234567"},
      {123.4567f, " 123.4567"},
      // Beyond the examples: sign handling, the limits of the fixed form, the float range.
      {-0.0f, " 0"},
      {-1234567.0f, "-1234567"},
      {1000000.0f, " 1000000"},
      {100.0f, " 100"},
      {0.1f, " .1"},
      {-0.001234568f, "-1.234568E-03"},
      {99999992.0f, " 9.999999E+07"},
      {FLT_MAX, " 3.402823E+38"},
      {-FLT_MAX, "-3.402823E+38"},
      {FLT_MIN, " 1.175494E-38"},
      {FLT_TRUE_MIN, " 1.401298E-45"},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(formatReal(c.value), c.text);
  }
}

// An independent reference: the 16 digits of "%.15e" as one 64-bit integer, rounded with integer
// arithmetic, and the text placed by the power of the last digit.
std::string referenceReal(float value) {
  // Must come first: a zero would never leave the loop that strips trailing zeros. It also gives
  // negative zero a blank sign.
  if (value == 0) return " 0";
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15e", std::fabs(static_cast<double>(value)));
  const std::string text = buffer;  // "d.ddddddddddddddde+XX"
  // Joins the digit before the point to the 15 after it; sixteen digits fit in 64 bits.
  long long sixteen = std::stoll(text.substr(0, 1) + text.substr(2, 15));
  // The "e" is at index 17, after one digit, the point and 15 digits, so the signed exponent
  // starts at 18.
  int leading = std::atoi(text.c_str() + 18);
  // Adds half of the nine digits dropped, so a half rounds up: 1234567800000000 gives 1234568.
  long long seven = (sixteen + 500000000) / 1000000000;
  // A carry through all nines, as from 9999999500000000, leaves eight digits; back to seven, one
  // power higher.
  if (seven == 10000000) {
    seven = 1000000;
    ++leading;
  }
  // The power of ten of the seventh digit: 123.4567 has leading 2, so last is -4. Each zero
  // stripped below raises it by one, keeping seven times 10^last unchanged.
  int last = leading - 6;
  while (seven % 10 == 0) {
    seven /= 10;
    ++last;
  }
  std::string digits = std::to_string(seven);
  const int n = static_cast<int>(digits.size());
  const std::string sign = value < 0 ? "-" : " ";
  // last + n is the number of digits before the point, and more than seven do not fit the fixed
  // form.
  if (last > 7 || last < -7 || last + n > 7) {
    if (n > 1) digits.insert(1, ".");
    const int x = last + n - 1;
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", x < 0 ? '-' : '+', std::abs(x));
    return sign + digits + exponent;
  }
  if (last >= 0) return sign + digits + std::string(static_cast<std::size_t>(last), '0');
  // The point falls inside the digits: for 123.4567, n is 7 and last is -4, so it goes in after
  // three digits.
  if (-last < n) return sign + digits.insert(static_cast<std::size_t>(n + last), ".");
  // All digits lie after the point: .000001 has n 1 and last -6, which puts five zeros before the
  // 1.
  return sign + "." + std::string(static_cast<std::size_t>(-last - n), '0') + digits;
}

TEST(FormatReal, RandomValuesMatchReference) {
  // The fixed seed repeats the same run with the same library, so a failure can be reproduced.
  std::mt19937 random(20240517u);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> scale(-10, 10);
  for (int i = 0; i < 600; ++i) {
    float value = 0;
    // Even rounds take any bit pattern, which reaches denormals and both ends of the range. Odd
    // rounds stay roughly between 1E-10 and 1E+11, where fixed and exponent forms meet, and every
    // second one of them is negative.
    if (i % 2 == 0) {
      // The generator's result type may be wider than 32 bits, and bit_cast needs equal sizes.
      value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
      // The reference has no text for infinities and NaN.
      if (!std::isfinite(value)) continue;
    } else {
      value = static_cast<float>(mantissa(random) * std::pow(10.0, scale(random)));
      if (i % 4 == 1) value = -value;
    }
    const std::string text = formatReal(value);
    SCOPED_TRACE(text);
    EXPECT_EQ(text, referenceReal(value));
    // The text reads back to within half a unit of its seventh digit.
    const double back = std::strtod(text.c_str(), nullptr);
    // Half a unit of the seventh digit is at most 5e-7 of the value, reached when the digits start
    // at 1.000000; the extra 0.01e-7 allows for inexact double arithmetic.
    EXPECT_LE(std::fabs(back - static_cast<double>(value)),
              5.01e-7 * std::fabs(static_cast<double>(value)));
  }
}

// -32768 has no positive counterpart in 16 bits, so its digits come out right only because the
// value is widened before its sign is dropped.
TEST(FormatInteger, Examples) {
  const std::pair<std::int16_t, const char*> cases[] = {
      {0, " 0"}, {1, " 1"}, {-1, "-1"}, {32767, " 32767"}, {-32768, "-32768"}, {120, " 120"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(formatInteger(value), text);
}

struct FieldCase {
  const char* shape;
  double value;
  const char* text;
};

// In "###.##", 12345678 needs eight positions where three exist, so it takes the exponent form.
// One integer position goes to the sign, leaving four digits: 1235 times 10^4, written 12.35E+06.
// 99995000 carries to 10000, loses its last zero and becomes 10.00E+07. A zero before the point is
// written only where a position is left: "#.##" gives 0.50 but -.50.
TEST(FormatField, Examples) {
  const FieldCase cases[] = {
      {"###.##", 0.5, "  0.50"},
      {"###.##", 12.345, " 12.35"},
      {"###.##", -1.5, " -1.50"},
      {"###.##", 123.45, "123.45"},
      {"###.##", -123.45, "%-123.45"},
      {"###.##", 1234.5, "%1234.50"},
      {"###.##", 999.996, "%1000.00"},
      {"###.##", 12345678, "% 12.35E+06"},
      {"###.##", 0, "  0.00"},
      {"###.##", -0.001, " -0.00"},
      {"+###.###", 12.3456, " +12.346"},
      {"+###.###", -0.5, "  -0.500"},
      {"+###.###", 0, "  +0.000"},
      {"+###.###", 1234.5, "%+1234.500"},
      {"##", 5, " 5"},
      {"##", -5, "-5"},
      {"##", 2.5, " 3"},
      {"##", -12, "%-12"},
      {"+##", 5, " +5"},
      {"+##", 12, "+12"},
      {"+##", 0, " +0"},
      {"+##", -20, "-20"},
      {"+##", 100, "%+100"},
      // Rounding on the 16-digit expansion, half away from zero.
      {"###.##", 1.005, "  1.01"},
      {"###.##", 2.675, "  2.68"},
      {"###.##", 0.125, "  0.13"},
      {"###.##", -0.125, " -0.13"},
      {"###.##", 999.994, "999.99"},
      {"###.##", 0.004, "  0.00"},
      {"###.##", -0.0, "  0.00"},
      {"##", 0.4, " 0"},
      {"##", -0.4, "-0"},
      {"##", -2.5, "-3"},
      // One to four positions over: in full; more: exponent form in the template's width.
      {"###.##", 9999999, "%9999999.00"},
      {"###.##", -12345678, "%-12.35E+06"},
      {"###.##", 99995000, "% 10.00E+07"},
      {"###.##", 1e300, "% 10.00E+299"},
      {"+###.###", 123456789, "% +12.346E+07"},
      {"+###.###", -123456789, "% -12.346E+07"},
      {"+###.###", -1234.5, "%-1234.500"},
      {"##", 99.5, "%100"},
      {"##", 1234567, "% 1E+06"},
      {"+##", 123456, "%+123456"},
      {"+##", 1234567, "% +1E+06"},
      // Other shapes.
      {"#.##", 0.5, "0.50"},
      {"#.##", -0.5, "-.50"},
      {"#####", 42, "   42"},
      {"+#.#", 0.25, "+0.3"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::string(c.shape) + " " + c.text);
    EXPECT_EQ(formatField(c.shape, c.value), c.text);
  }
}

// The template is parsed before the value is looked at, so a stray character or a second point
// throws whatever the number is.
TEST(FormatField, RejectsBadTemplate) {
  EXPECT_THROW(formatField("##x", 1), std::invalid_argument);
  EXPECT_THROW(formatField("#.#.#", 1), std::invalid_argument);
}

}  // namespace
}  // namespace console
