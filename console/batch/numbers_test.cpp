// Numbers of the batch commands: the shortest float text, JSON numbers and numbers read by the
// console's parser.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "console/batch/json.h"
#include "console/batch/number_option.h"
#include "console/batch/run_command.h"
#include "console/model/shortest.h"

namespace console::batch {
namespace {

// Each row is checked twice: for its exact text and for reading back to the same float. The
// extremes matter most: 1e-45 is far from the smallest denormal's exact value, yet no other float
// is nearer to it.
TEST(Shortest, ReadsBackToTheSameFloat) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.1f, "0.1"},
      {1E6f, "1e+06"},
      {-2.5f, "-2.5"},
      {0.0f, "0"},
      {-0.0f, "0"},  // a computed zero carries no sign
      {159.15459f, "159.15459"},
      {1.2071068E-02f, "0.012071068"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shortest(c.value), c.text);
    // std::from_chars leaves back untouched when it fails, so a text it cannot read shows as a
    // mismatch in every row but the two zeros.
    float back = 0;
    const std::string text = shortest(c.value);
    std::from_chars(text.data(), text.data() + text.size(), back);
    // The -0.0f row passes here because 0 and -0 compare equal; the missing sign is checked by the
    // text comparison above.
    EXPECT_EQ(back, c.value) << text;
  }
}

TEST(JsonNumbers, FloatsPrintShortest) {
  JsonValue object = JsonValue::object();
  // b goes in before a, so an object that sorted its keys would fail the comparison below.
  object["b"] = 0.1f;
  object["a"] = 159.15459f;
  // Members keep the order they were added in.
  EXPECT_EQ(object.dump(), R"({"b":0.1,"a":159.15459})");
  EXPECT_EQ(JsonValue::parse("0.1").get<float>(), 0.1f);
}

TEST(JsonNumbers, DoublesKeepTheirOwnShortestForm) {
  JsonValue object = JsonValue::object();
  object["f"] = 0.1f;
  // Both 0.1 members must print alike although they differ in type; the float widened to a double
  // would print as 0.10000000149011612.
  object["d"] = jsonDouble(0.1);
  object["list"] = JsonValue::array({jsonDouble(1.0 / 3), jsonDouble(-0.0), jsonDouble(NAN)});
  EXPECT_EQ(jsonText(object), R"({"f":0.1,"d":0.1,"list":[0.3333333333333333,0,null]})");
  // The text is read by the stock nlohmann::json, whose numbers are doubles, so the sixteen digits
  // must give back exactly 1.0 / 3.
  EXPECT_EQ(nlohmann::json::parse(jsonText(object))["list"][0].get<double>(), 1.0 / 3);
  EXPECT_EQ(shortest(262.915), "262.915");
  EXPECT_EQ(shortest(-0.0), "0");
}

TEST(ReadNumber, AsTheScreensReadThem) {
  struct Case {
    const char* text;
    float value;
  };
  const Case cases[] = {
      {"1E6", 1E6f}, {"1D3", 1000},   {"&H10", 16}, {"&O17", 15},
      {".5", .5f},   {"-2.5", -2.5f}, {" 7 ", 7},   {"1e-3", 1E-3f},
  };
  for (const Case& c : cases) EXPECT_EQ(readNumber("--k1", c.text), c.value) << c.text;
}

TEST(ReadNumber, SiPrefixesOnDecimals) {
  struct Case {
    const char* text;
    float value;
  };
  // &H1f and &HF end in a letter that could pass for a prefix but is a hex digit: 1f is 16 + 15 =
  // 31. The micro sign is two bytes in UTF-8, so a prefix is not always one char.
  const Case cases[] = {
      {"4.7n", 4.7E-9f}, {"10k", 10E3f}, {"1.5M", 1.5E6f},     {"2m", 2E-3f},    {"22p", 22E-12f},
      {"3f", 3E-15f},    {"1u", 1E-6f},  {"1\xc2\xb5", 1E-6f}, {"2.4G", 2.4E9f}, {"1T", 1E12f},
      {"-.5k", -500},    {" 5k ", 5000}, {"&H1f", 31},         {"&HF", 15},      {"1E3", 1000},
  };
  for (const Case& c : cases) EXPECT_EQ(readNumber("--c1", c.text), c.value) << c.text;
  // To double precision a prefix is the same exponent: 5m is the double nearest 0.005.
  EXPECT_EQ(readPreciseNumber("--kphi", "5m"), 5E-3);
  // The comparison is exact: scaling 10.9426 by 1E-9 after reading it could round twice and miss
  // the last bit.
  EXPECT_EQ(readPreciseNumber("--c1", " 10.9426n "), 10.9426E-9);
  // An exponent, a prefix alone, two prefixes or one in the wrong case are not numbers.
  for (const char* text : {"1E3k", "k", "1kk", "1K", "1g", ".k", "1 k", "&O7k"}) {
    EXPECT_THROW(readNumber("--c1", text), BadInput) << text;
  }
}

TEST(ReadNumber, RefusesWithTheOptionAndTheReason) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"", "--k1: '' is empty"},
      {"abc", "--k1: 'abc' is not a number"},
      {"1,2", "--k1: '1,2' is not a number"},
      {"0x10", "--k1: '0x10' is not a number"},
      {"1E39", "--k1: '1E39' is beyond the float range"},
      {"\x1b[2J", "--k1: '\\e[2J' is not a number"},
  };
  for (const Case& c : cases) {
    try {
      readNumber("--k1", c.text);
      // Without this an accepted value would pass unnoticed, as the message is compared only in
      // the handler.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const BadInput& bad) {
      EXPECT_EQ(bad.message, c.message);
    }
  }
}

TEST(ReadNumbers, OneNumberPerField) {
  EXPECT_EQ(readNumbers("--t", "1E-3,2D-3,.5", 3), (std::vector<float>{1E-3f, 2E-3f, .5f}));
  // In order: too few fields, too many, an empty field, and a field that is no number.
  for (const char* text : {"1,2", "1,2,3,4", "1,,3", "1,2,x"}) {
    EXPECT_THROW(readNumbers("--t", text, 3), BadInput) << text;
  }
  // The loop above already requires "1,2" to throw, so this block checks only the wording.
  try {
    readNumbers("--t", "1,2", 3);
  } catch (const BadInput& bad) {
    EXPECT_EQ(bad.message, "--t: '1,2' must be 3 numbers separated by commas");
  }
}

}  // namespace
}  // namespace console::batch
