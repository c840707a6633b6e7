// Fuzz target of the number formats. The first four bytes are a float bit pattern (any finite
// value, denormals and the extremes included), the next two a 16-bit integer.
//   plain real:    "-" or a blank, then no more than 12 characters, no blank among them; read back
//                  through the line parser it gives the float nearest to the text, and formatted
//                  again the same text. One exception is sound: a power of ten may come back as
//                  the 7-digit number just below it ("1E+28" reads back as 9.9999994E27, which is
//                  " 9.999999E+27"), because just below a power of ten the floats are spaced wider
//                  than the 7-digit steps, while above it they are not.
//   plain integer: "-" or a blank, then the digits; it reads back as the same value.
//   fields:        for each template, without "%" exactly the template's width with the point in
//                  the template's place; with "%" a "%" first and a number after it.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/model/line_parser.h"
#include "console/model/number_format.h"
#include "fuzz/fuzz_check.h"

namespace {

using console::ParseStatus;
using console::ValueKind;

constexpr std::array<ValueKind, 1> kOneReal{ValueKind::Real};
constexpr std::array<std::string_view, 4> kTemplates{"###.##", "+###.###", "##", "+##"};

// The significant digits of a plain-format text: no sign, point, exponent or outer zeros.
std::string significantDigits(std::string_view text) {
  std::string digits;
  for (char c : text.substr(0, text.find_first_of("ED"))) {
    if (c >= '0' && c <= '9') digits += c;
  }
  digits.erase(0, digits.find_first_not_of('0'));
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

bool sameTextOrPowerOfTenBelow(const std::string& text, const std::string& again) {
  if (again == text) return true;
  return significantDigits(text) == "1" && significantDigits(again) == "9999999" &&
         std::abs(std::strtod(again.c_str(), nullptr)) <
             std::abs(std::strtod(text.c_str(), nullptr));
}

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

void checkPlainReal(float value) {
  const std::string text = console::formatReal(value);
  fuzz::require(text.size() >= 2 && text.size() <= 13, "plain real: 2 to 13 characters", text);
  fuzz::require(text[0] == ' ' || text[0] == '-', "plain real: sign position first", text);
  fuzz::require((text[0] == '-') == (value < 0), "plain real: \"-\" exactly for a negative value",
                text);
  fuzz::require(text.find(' ', 1) == std::string::npos, "plain real: one blank at most", text);

  const console::ParseResult back = console::parseLine(text, kOneReal);
  fuzz::require(back.status == ParseStatus::Accepted, "plain real: reads back", text);
  const float reread = std::get<float>(back.values[0]);
  fuzz::require(reread == std::strtof(text.c_str(), nullptr),
                "plain real: reads back as the nearest float", text);
  const std::string again = console::formatReal(reread);
  fuzz::require(sameTextOrPowerOfTenBelow(text, again), "plain real: read back, formats the same",
                text + " -> " + again);
}

void checkPlainInteger(std::int16_t value) {
  const std::string text = console::formatInteger(value);
  fuzz::require(!text.empty() && (text[0] == ' ' || text[0] == '-'),
                "plain integer: sign position first", text);
  fuzz::require((text[0] == '-') == (value < 0), "plain integer: \"-\" exactly when negative",
                text);
  fuzz::require(allDigits(std::string_view(text).substr(1)), "plain integer: digits", text);
  const console::ParseResult back = console::parseLine(text, kOneReal);
  fuzz::require(back.status == ParseStatus::Accepted &&
                    std::get<float>(back.values[0]) == static_cast<float>(value),
                "plain integer: reads back as the same value", text);
}

void checkField(std::string_view templateText, double value) {
  const std::string text = console::formatField(templateText, value);
  const std::string detail = std::string(templateText) + " " + text;
  if (!text.empty() && text[0] == '%') {
    fuzz::require(text.size() > 1, "field: a number after \"%\"", detail);
    const console::ParseResult back =
        console::parseLine(std::string_view(text).substr(1), kOneReal);
    fuzz::require(back.status != ParseStatus::Refused, "field: a number after \"%\"", detail);
    return;
  }
  fuzz::require(text.size() == templateText.size(), "field: the template's width", detail);
  fuzz::require(text.find('%') == std::string::npos, "field: \"%\" only first", detail);
  const std::size_t point = templateText.find('.');
  if (point != std::string_view::npos) {
    fuzz::require(text[point] == '.', "field: the point in the template's place", detail);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  float value = 0;
  std::memcpy(&value, data, sizeof value);
  if (size >= 6) {
    std::int16_t integer = 0;
    std::memcpy(&integer, data + 4, sizeof integer);
    checkPlainInteger(integer);
  }
  if (!std::isfinite(value)) return 0;
  checkPlainReal(value);
  for (std::string_view templateText : kTemplates) {
    checkField(templateText, static_cast<double>(value));
  }
  return 0;
}
