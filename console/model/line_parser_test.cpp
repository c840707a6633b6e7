// Tests of turning a typed line into the wanted reals and texts.
#include "console/model/line_parser.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace console {
namespace {

// "R" wants a real, "T" a text.
std::vector<ValueKind> kinds(std::string_view letters) {
  std::vector<ValueKind> result;
  // Every letter other than R gives a text, so a mistyped letter is not reported.
  for (char c : letters) result.push_back(c == 'R' ? ValueKind::Real : ValueKind::Text);
  return result;
}

// One row of a table. For a refused or overflowing line the values stay {} and are not compared;
// check() then wants the parse result to be empty.
struct LineCase {
  std::string line;
  const char* wanted;
  ParseStatus status;
  std::vector<Value> values;  // when accepted
};

constexpr ParseStatus kAccepted = ParseStatus::Accepted;
constexpr ParseStatus kRefused = ParseStatus::Refused;
constexpr ParseStatus kOverflow = ParseStatus::Overflow;

// Runs each row through parseLine. A failed row does not stop the later ones, since only EXPECT
// macros are used.
void check(const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    // Cut to 60 characters because some range cases carry 300 zeros or more.
    SCOPED_TRACE("line \"" + c.line.substr(0, 60) + "\" wanting " + c.wanted);
    const std::vector<ValueKind> wanted = kinds(c.wanted);
    const ParseResult result = parseLine(c.line, wanted);
    EXPECT_EQ(result.status, c.status);
    if (c.status == kAccepted) {
      // Variant equality needs the same alternative and an equal value. Floats are compared
      // exactly, so a result one float away from the expected one fails.
      EXPECT_EQ(result.values, c.values);
    } else {
      // Holds even when an earlier field was read well, since parseLine returns a fresh empty list
      // on failure.
      EXPECT_TRUE(result.values.empty());
    }
  }
}

// A real stops at the first character that cannot belong to it, and the next field must then start
// with a comma at once. So "1 ,2" is refused for its blank, while "1,,3" reads the middle field as
// 0. A tab after the last value is refused because only blanks are skipped there.
TEST(ParseLine, FieldsAndSeparators) {
  check({
      {"1,,3", "RRR", kAccepted, {1.0f, 0.0f, 3.0f}},
      {"1 2,3", "RRR", kRefused, {}},
      {"1,2", "RRR", kRefused, {}},
      {"1,2,3,4", "RRR", kRefused, {}},
      {"1,2,", "RRR", kAccepted, {1.0f, 2.0f, 0.0f}},
      {",5", "RR", kAccepted, {0.0f, 5.0f}},
      {"", "R", kAccepted, {0.0f}},
      {"   ", "R", kAccepted, {0.0f}},
      {"", "T", kAccepted, {std::string()}},
      {"", "RR", kRefused, {}},
      {" \t-2.5", "R", kAccepted, {-2.5f}},
      {"1,  \t2  ", "RR", kAccepted, {1.0f, 2.0f}},
      {"1 ,2", "RR", kRefused, {}},
      {"1\t", "R", kRefused, {}},
      {"12abc", "R", kRefused, {}},
      {"1.2.3", "R", kRefused, {}},
      {"x,y", "RR", kRefused, {}},
  });
}

// An unquoted text ends at a comma, so "A,B" for one text leaves ",B" over and is refused. A quote
// opens a quoted text only as the first character of the field. Blanks after the closing quote are
// skipped, which lets a comma follow them.
TEST(ParseLine, Texts) {
  check({
      {"  L  ", "T", kAccepted, {std::string("L")}},
      {"l", "T", kAccepted, {std::string("l")}},
      {"A,B", "T", kRefused, {}},
      {"Mixer one , 3", "TR", kAccepted, {std::string("Mixer one"), 3.0f}},
      {"abc,", "TR", kAccepted, {std::string("abc"), 0.0f}},
      {"a\"b", "T", kAccepted, {std::string("a\"b")}},
      {"\"A,B\"", "T", kAccepted, {std::string("A,B")}},
      {"  \"  x  \"  ", "T", kAccepted, {std::string("  x  ")}},
      {"\"abc", "T", kAccepted, {std::string("abc")}},
      {"\"\"", "T", kAccepted, {std::string()}},
      {"\"a\"  ,2", "TR", kAccepted, {std::string("a"), 2.0f}},
      {"\"a\"b", "T", kRefused, {}},
  });
}

// One digit on either side of the point is enough, and an exponent marker must be followed by a
// digit. "-.5e1" is rebuilt as "-0.5e1" and gives -5.
TEST(ParseLine, Numbers) {
  check({
      {"+.5", "R", kAccepted, {0.5f}},
      {"1.", "R", kAccepted, {1.0f}},
      {"-.5e1", "R", kAccepted, {-5.0f}},
      {"1E3", "R", kAccepted, {1000.0f}},
      {"1e3", "R", kAccepted, {1000.0f}},
      {"1d3", "R", kAccepted, {1000.0f}},
      {"1D+3", "R", kAccepted, {1000.0f}},
      {"2.5E-1", "R", kAccepted, {0.25f}},
      {"0.1", "R", kAccepted, {0.1f}},
      {"007", "R", kAccepted, {7.0f}},
      {"+", "R", kRefused, {}},
      {"-", "R", kRefused, {}},
      {".", "R", kRefused, {}},
      {"-.", "R", kRefused, {}},
      {"1E", "R", kRefused, {}},
      {"1E+", "R", kRefused, {}},
      {"E5", "R", kRefused, {}},
      {"abc", "R", kRefused, {}},
  });
}

// Overflow goes by the value, not the digit count, so &H0000FFFF still fits. From 0x8000 up 65536
// is subtracted: &H8000 is 32768 - 65536 = -32768. &H1G reads as 1 and is refused only for the G
// left over, whereas &O8 has no valid digit at all.
TEST(ParseLine, HexadecimalAndOctal) {
  check({
      {"&H1F", "R", kAccepted, {31.0f}},
      {"&hff", "R", kAccepted, {255.0f}},
      {"&H7FFF", "R", kAccepted, {32767.0f}},
      {"&HFFFF", "R", kAccepted, {-1.0f}},
      {"&H8000", "R", kAccepted, {-32768.0f}},
      {"&H0000FFFF", "R", kAccepted, {-1.0f}},
      {"&O17", "R", kAccepted, {15.0f}},
      {"&o177777", "R", kAccepted, {-1.0f}},
      {"&H10000", "R", kOverflow, {}},
      {"&O200000", "R", kOverflow, {}},
      {"&H", "R", kRefused, {}},
      {"&O", "R", kRefused, {}},
      {"&O8", "R", kRefused, {}},
      {"&H1G", "R", kRefused, {}},
      {"&X1", "R", kRefused, {}},
  });
}

// An out-of-range number is an overflow or a 0 by the power of ten of its first non-zero digit
// plus the exponent: 39 for 1E39, -50 for 1E-50. With 300 zeros the digits and the exponent must
// be weighed together, as 1 followed by 300 zeros and E-300 is 1.
TEST(ParseLine, RangeAndRounding) {
  const std::string zeros300(300, '0');
  // The float after 1 is 1 + 2^-23, so the halfway point used below is 1 + 2^-24.
  const float aboveOne = std::nextafter(1.0f, 2.0f);
  check({
      {"1E39", "R", kOverflow, {}},
      {"-1E39", "R", kOverflow, {}},
      {"3.4028235E38", "R", kAccepted, {FLT_MAX}},
      {"3.4028236E38", "R", kOverflow, {}},
      {"1E99999999999999999999999", "R", kOverflow, {}},
      {"1" + zeros300, "R", kOverflow, {}},
      {"1E-50", "R", kAccepted, {0.0f}},
      {"1E-99999999999", "R", kAccepted, {0.0f}},
      {"0E999999", "R", kAccepted, {0.0f}},
      {"1E-40", "R", kAccepted, {1E-40f}},  // a denormal is kept
      {"0." + zeros300 + "1E301", "R", kAccepted, {1.0f}},
      {"1" + zeros300 + "E-300", "R", kAccepted, {1.0f}},
      // Halfway between 1 and the next float goes to even; anything above it goes up, even when
      // the excess is far too small for a double to keep.
      {"1.000000059604644775390625", "R", kAccepted, {1.0f}},
      {"1.00000005960464477539062500001", "R", kAccepted, {aboveOne}},
      {"1.000000059604644775390625" + zeros300 + "1", "R", kAccepted, {aboveOne}},
      // The first overflowing number ends the parse.
      {"1E39,x", "RR", kOverflow, {}},
      {"x,1E39", "RR", kRefused, {}},
  });
}

}  // namespace
}  // namespace console
