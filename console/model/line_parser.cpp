// Parses a typed line into reals and texts: commas between values, blanks and tabs skipped before
// a value, only blanks after the last one. Decimal numbers are rounded straight to the nearest
// float from their digits (never through a double), so long digit strings round correctly.
#include "console/model/line_parser.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace console {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Reads values from the line left to right.
class Scanner {
 public:
  explicit Scanner(std::string_view line) : line_(line) {}

  bool atEnd() const { return pos_ >= line_.size(); }
  char peek() const { return atEnd() ? '\0' : line_[pos_]; }

  void skipBlanksAndTabs() {
    while (!atEnd() && (peek() == ' ' || peek() == '\t')) ++pos_;
  }
  void skipBlanks() {
    while (!atEnd() && peek() == ' ') ++pos_;
  }
  bool accept(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }

  // A real at the current position. An empty field (a comma or the end) gives 0.
  ParseStatus real(float& result) {
    if (atEnd() || peek() == ',') {
      result = 0.0f;
      return ParseStatus::Accepted;
    }
    if (peek() == '&') return radixInteger(result);
    return decimal(result);
  }

  // A text at the current position: quoted to the closing quote (or the end of the line), or
  // unquoted to the next comma or the end with its trailing blanks dropped.
  ParseStatus text(std::string& result) {
    if (accept('"')) {
      const std::size_t close = line_.find('"', pos_);
      const std::size_t stop = close == std::string_view::npos ? line_.size() : close;
      result = std::string(line_.substr(pos_, stop - pos_));
      pos_ = close == std::string_view::npos ? line_.size() : close + 1;
      skipBlanks();
      return ParseStatus::Accepted;
    }
    const std::size_t comma = line_.find(',', pos_);
    const std::size_t stop = comma == std::string_view::npos ? line_.size() : comma;
    std::string_view field = line_.substr(pos_, stop - pos_);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
    result = std::string(field);
    pos_ = stop;
    return ParseStatus::Accepted;
  }

 private:
  // "&H" hexadecimal or "&O" octal digits: a 16-bit pattern read as a signed integer, so &HFFFF
  // is -1. More than 16 bits is an overflow.
  ParseStatus radixInteger(float& result) {
    ++pos_;  // '&'
    const char kind = upper(peek());
    if (kind != 'H' && kind != 'O') return ParseStatus::Refused;
    ++pos_;
    const int base = kind == 'H' ? 16 : 8;
    std::uint32_t value = 0;
    bool any = false;
    bool overflow = false;
    for (; !atEnd(); ++pos_) {
      const int digit = hexValue(peek());
      if (digit < 0 || digit >= base) break;
      any = true;
      value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
      if (value > 0xFFFFu) {
        overflow = true;
        value = 0;  // keeps the accumulator small; the result is an overflow anyway
      }
    }
    if (!any) return ParseStatus::Refused;
    if (overflow) return ParseStatus::Overflow;
    const int signedValue =
        value >= 0x8000u ? static_cast<int>(value) - 0x10000 : static_cast<int>(value);
    result = static_cast<float>(signedValue);
    return ParseStatus::Accepted;
  }

  // Sign, digits with an optional point, an optional exponent (E or D, any case, with digits).
  // The number is copied in a plain form for from_chars, which rounds once to the nearest float.
  ParseStatus decimal(float& result) {
    std::string plain;
    if (peek() == '-') plain.push_back('-');
    if (peek() == '+' || peek() == '-') ++pos_;

    std::string integerDigits;
    std::string fractionDigits;
    while (isDigit(peek())) integerDigits.push_back(line_[pos_++]);
    if (accept('.')) {
      while (isDigit(peek())) fractionDigits.push_back(line_[pos_++]);
    }
    if (integerDigits.empty() && fractionDigits.empty()) return ParseStatus::Refused;

    long long exponent = 0;
    const char marker = upper(peek());
    if (marker == 'E' || marker == 'D') {
      ++pos_;
      const bool negative = peek() == '-';
      if (peek() == '+' || peek() == '-') ++pos_;
      if (!isDigit(peek())) return ParseStatus::Refused;
      // Saturates far beyond any float exponent plus the line's own digit count, so the clamp
      // never changes whether a value is in range.
      const long long limit = static_cast<long long>(line_.size()) + 1000;
      for (; isDigit(peek()); ++pos_) {
        if (exponent <= limit) exponent = exponent * 10 + (peek() - '0');
      }
      if (negative) exponent = -exponent;
    }

    plain += integerDigits.empty() ? "0" : integerDigits;
    plain += ".";
    plain += fractionDigits.empty() ? "0" : fractionDigits;
    plain += "e" + std::to_string(exponent);

    float value = 0.0f;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
      // Either beyond the float range or too small for it: decided by the power of ten of the
      // first non-zero digit.
      if (leadingPower(integerDigits, fractionDigits) + exponent >= 0) return ParseStatus::Overflow;
      result = 0.0f;
      return ParseStatus::Accepted;
    }
    if (error != std::errc{} || end != plain.data() + plain.size()) return ParseStatus::Refused;
    result = value;
    return ParseStatus::Accepted;
  }

  // The power of ten of the first non-zero digit of integer.fraction (0 for zero itself).
  static long long leadingPower(const std::string& integerDigits,
                                const std::string& fractionDigits) {
    const std::size_t firstInteger = integerDigits.find_first_not_of('0');
    if (firstInteger != std::string::npos) {
      return static_cast<long long>(integerDigits.size() - firstInteger) - 1;
    }
    const std::size_t firstFraction = fractionDigits.find_first_not_of('0');
    if (firstFraction != std::string::npos) return -static_cast<long long>(firstFraction) - 1;
    return 0;
  }

  std::string_view line_;
  std::size_t pos_ = 0;
};

}  // namespace

ParseResult parseLine(std::string_view line, std::span<const ValueKind> wanted) {
  Scanner scanner(line);
  std::vector<Value> values;
  values.reserve(wanted.size());
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (i > 0 && !scanner.accept(',')) return ParseResult{ParseStatus::Refused, {}};
    scanner.skipBlanksAndTabs();
    ParseStatus status = ParseStatus::Accepted;
    if (wanted[i] == ValueKind::Real) {
      float number = 0.0f;
      status = scanner.real(number);
      values.emplace_back(number);
    } else {
      std::string text;
      status = scanner.text(text);
      values.emplace_back(std::move(text));
    }
    if (status != ParseStatus::Accepted) return ParseResult{status, {}};
  }
  scanner.skipBlanks();
  if (!scanner.atEnd()) return ParseResult{ParseStatus::Refused, {}};
  return ParseResult{ParseStatus::Accepted, std::move(values)};
}

}  // namespace console
