// The plain number format of reals and integers and the formatted fields of "#" templates.
// All rounding is decimal, on the first 16 significant digits of the value.
#include "console/model/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <stdexcept>

#include "console/model/decimal_digits.h"

namespace console {

namespace {

// "E", the exponent's sign and at least two digits.
std::string exponentText(int exponent) {
  std::string digits = std::to_string(std::abs(exponent));
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  return std::string("E") + (exponent < 0 ? "-" : "+") + digits;
}

// Texts for values the arithmetic never stores; written so that they cannot pass for numbers.
std::string nonFiniteText(double value) {
  if (std::isnan(value)) return " NaN";
  return value < 0 ? "-Inf" : " Inf";
}

struct Template {
  bool plus = false;      // a leading "+": the sign is always written
  int integerDigits = 0;  // "#" before the point (or in all when there is no point)
  int decimals = 0;       // "#" after the point
  bool point = false;
};

Template parseTemplate(std::string_view text) {
  Template shape;
  std::size_t i = 0;
  if (!text.empty() && text.front() == '+') {
    shape.plus = true;
    i = 1;
  }
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '#') {
      ++(shape.point ? shape.decimals : shape.integerDigits);
    } else if (c == '.' && !shape.point) {
      shape.point = true;
    } else {
      throw std::invalid_argument("bad field template: " + std::string(text));
    }
  }
  return shape;
}

// The part after "%" for a value more than four positions too wide: the template's shape with one
// integer digit position fewer, the freed position holding the sign (or a blank before the sign in
// a "+" template), then the exponent.
std::string exponentField(const Template& shape, const Decimal& magnitude, bool negative) {
  int integerDigits = shape.integerDigits > 0 ? shape.integerDigits - 1 : 0;
  if (integerDigits + shape.decimals == 0) integerDigits = 1;  // at least one digit is shown
  const int significant = integerDigits + shape.decimals;
  Decimal rounded = roundToPower(magnitude, leadingPower(magnitude) - significant + 1);
  if (static_cast<int>(rounded.digits.size()) > significant) {  // a carry: 9.99 -> 10.0
    rounded.digits.pop_back();
    ++rounded.power;
  }
  const char sign = negative ? '-' : '+';
  std::string text;
  if (shape.plus) {
    text = std::string(" ") + sign;
  } else {
    text = negative ? "-" : " ";
  }
  const auto split = static_cast<std::size_t>(integerDigits);
  text += rounded.digits.substr(0, split);
  if (shape.point) text += "." + rounded.digits.substr(split);
  return text + exponentText(rounded.power + shape.decimals);
}

}  // namespace

std::string formatReal(float value) {
  const double wide = static_cast<double>(value);
  if (!std::isfinite(wide)) return nonFiniteText(wide);
  if (value == 0) return " 0";

  // The first 16 significant digits, "d.ddddddddddddddde+XX", on the stack: this runs for every
  // printed number, so it builds no intermediate strings.
  char expansion[40];
  const char* end = std::to_chars(expansion, expansion + sizeof expansion, std::fabs(wide),
                                  std::chars_format::scientific, 15)
                        .ptr;
  const char* exponentStart = std::find(static_cast<const char*>(expansion), end, 'e') + 1;
  int leading = 0;  // power of ten of the first digit
  std::from_chars(exponentStart + (*exponentStart == '+' ? 1 : 0), end, leading);

  // Seven significant digits, rounded half away from zero by the eighth.
  char digits[8];
  digits[0] = expansion[0];
  std::copy(expansion + 2, expansion + 8, digits + 1);
  if (expansion[8] >= '5') {
    int i = 6;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits[0] = '1';  // 9999999.5 becomes 1000000 one power up
      ++leading;
    }
  }
  int n = 7;
  while (n > 1 && digits[n - 1] == '0') --n;
  const int e = leading - n + 1;  // power of ten of the last kept digit

  char text[24];
  int length = 0;
  text[length++] = value < 0 ? '-' : ' ';
  if (std::abs(e) > 7 || e + n > 7) {
    text[length++] = digits[0];
    if (n > 1) {
      text[length++] = '.';
      for (int i = 1; i < n; ++i) text[length++] = digits[i];
    }
    const int x = e + n - 1;
    text[length++] = 'E';
    text[length++] = x < 0 ? '-' : '+';
    const int magnitude = std::abs(x);
    if (magnitude >= 100) text[length++] = static_cast<char>('0' + magnitude / 100);
    text[length++] = static_cast<char>('0' + magnitude / 10 % 10);
    text[length++] = static_cast<char>('0' + magnitude % 10);
  } else if (e + n <= 0) {
    text[length++] = '.';
    for (int i = 0; i < -(e + n); ++i) text[length++] = '0';
    for (int i = 0; i < n; ++i) text[length++] = digits[i];
  } else {
    const int integerLength = e + n;
    for (int i = 0; i < integerLength; ++i) text[length++] = i < n ? digits[i] : '0';
    if (integerLength < n) {
      text[length++] = '.';
      for (int i = integerLength; i < n; ++i) text[length++] = digits[i];
    }
  }
  return std::string(text, static_cast<std::size_t>(length));
}

std::string formatInteger(std::int16_t value) {
  const int wide = value;
  return (wide < 0 ? "-" : " ") + std::to_string(std::abs(wide));
}

std::string formatField(std::string_view templateText, double value) {
  const Template shape = parseTemplate(templateText);
  if (!std::isfinite(value)) return "%" + nonFiniteText(value);

  // Negative zero counts as positive; a negative value rounded to zero keeps its sign.
  const bool negative = value < 0;
  const bool signShown = negative || shape.plus;
  const Decimal expansion = sixteenDigits(value);
  const Decimal rounded = roundToPower(expansion, -shape.decimals);

  // rounded.digits is the value times 10^decimals: split off the integer part.
  std::string digits = rounded.digits;
  const auto decimals = static_cast<std::size_t>(shape.decimals);
  if (digits.size() < decimals + 1) digits.insert(0, decimals + 1 - digits.size(), '0');
  std::string integerPart = digits.substr(0, digits.size() - decimals);
  const std::string fraction = digits.substr(digits.size() - decimals);
  if (integerPart == "0") integerPart.clear();

  const std::string sign = signShown ? (negative ? "-" : "+") : "";
  const std::string tail = shape.point ? "." + fraction : "";
  const int available = shape.integerDigits + (shape.plus ? 1 : 0);
  const int needed = static_cast<int>(integerPart.size() + sign.size());

  if (needed <= available) {
    std::string body = sign + (integerPart.empty() && needed < available ? "0" : integerPart);
    const auto blanks = static_cast<std::size_t>(available) - body.size();
    return std::string(blanks, ' ') + body + tail;
  }
  if (needed - available <= 4) {
    return "%" + sign + (integerPart.empty() ? "0" : integerPart) + tail;
  }
  return "%" + exponentField(shape, expansion, negative);
}

}  // namespace console
