// Decimal digit strings for the number formats: the 16-digit expansion and rounding on the text.
#include "console/model/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace console {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Adds one to a string of decimal digits; a carry out of the first digit lengthens it.
void incrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

Decimal sixteenDigits(double magnitude) {
  // to_chars in scientific form with 15 decimals is the correctly rounded "%.15e" text:
  // "d.ddddddddddddddde+XX".
  char text[40];
  const auto [end, error] = std::to_chars(text, text + sizeof text, std::fabs(magnitude),
                                          std::chars_format::scientific, 15);
  Decimal result;
  if (error != std::errc{}) return result;
  result.digits.clear();
  const char* p = text;
  for (; p != end && *p != 'e'; ++p) {
    if (isDigit(*p)) result.digits.push_back(*p);
  }
  int exponent = 0;
  if (p != end) {
    ++p;  // 'e'
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) ++p;
    for (; p != end && isDigit(*p); ++p) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;
  }
  if (result.digits.empty() || result.digits.front() == '0') return Decimal{};
  result.power = exponent - static_cast<int>(result.digits.size()) + 1;
  return result;
}

int leadingPower(const Decimal& value) {
  return value.power + static_cast<int>(value.digits.size()) - 1;
}

Decimal roundToPower(const Decimal& value, int power) {
  if (value.digits == "0") return Decimal{"0", power};
  if (power <= value.power) {
    const auto zeros = static_cast<std::size_t>(value.power - power);
    return Decimal{value.digits + std::string(zeros, '0'), power};
  }
  const auto dropped = static_cast<std::size_t>(power - value.power);
  const std::size_t length = value.digits.size();
  if (dropped > length) return Decimal{"0", power};
  std::string kept = value.digits.substr(0, length - dropped);
  const bool roundUp = value.digits[length - dropped] >= '5';
  if (roundUp) {
    incrementDigits(kept);
  } else if (kept.empty()) {
    kept = "0";
  }
  // A kept prefix of an expansion without leading zeros has none either, so only "0" needs care.
  return Decimal{kept, power};
}

}  // namespace console
