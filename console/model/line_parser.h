// Turns one typed line into the values a line entry wants. A pure function: it never stores
// anything; the caller stores the values only when the whole line is accepted.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace console {

enum class ValueKind { Real, Text };

using Value = std::variant<float, std::string>;

enum class ParseStatus {
  Accepted,  // values holds one value per wanted kind, in order
  Refused,   // the line does not fit the wanted values: "Redo from start"
  Overflow,  // a number beyond the float range: "Overflow", then "Redo from start"
};

struct ParseResult {
  ParseStatus status = ParseStatus::Refused;
  std::vector<Value> values;  // empty unless accepted
};

// Values are separated by commas; blanks and tabs before a value are skipped; after the last
// value only blanks may follow. A real is an optional sign, digits with an optional point and an
// optional exponent (E or D, any case), or &H / &O followed by hexadecimal or octal digits (a
// 16-bit integer); an empty field gives 0; a number too small for a float gives 0. A text in
// double quotes runs to the closing quote; otherwise it runs to the next comma or the end of the
// line, trailing blanks dropped.
ParseResult parseLine(std::string_view line, std::span<const ValueKind> wanted);

}  // namespace console
