// Tests of reading the terminal's answers to the detection queries and of keeping late answers out
// of the keys.
#include "console/frontend/graphics/terminal_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console::graphics {
namespace {

constexpr const char* kKittyOk = "\x1B_Gi=31;OK\x1B\\";
constexpr const char* kXtermDa = "\x1B[?63;1;2;4;6;9;15;16;22;28;29c";

TEST(TerminalAnswers, ReadsWhatEachTerminalSays) {
  struct Case {
    const char* name;
    std::string bytes;
    bool attributes, kitty, sixel;
    std::optional<int> registers;
    std::optional<CellPixels> cell;
    std::string other;
  };
  const std::vector<Case> cases = {
      {"nothing", "", false, false, false, {}, {}, ""},
      {"attributes only", "\x1B[?62;22c", true, false, false, {}, {}, ""},
      {"xterm as a VT340", std::string("\x1B[?1;0;16S\x1B[6;17;9t") + kXtermDa, true, false, true,
       16, CellPixels{9, 17}, ""},
      {"kitty before the attributes",
       std::string(kKittyOk) + "\x1B[?62;52c",
       true,
       true,
       false,
       {},
       {},
       ""},
      {"a kitty error is still kitty",
       "\x1B_Gi=31;ENOENT:bad\x1B\\\x1B[?62c",
       true,
       true,
       false,
       {},
       {},
       ""},
      {"kitty after the attributes is not",
       std::string("\x1B[?62c") + kKittyOk,
       true,
       false,
       false,
       {},
       {},
       ""},
      {"4 as the first parameter is the class, not sixel",
       "\x1B[?4;6c",
       true,
       false,
       false,
       {},
       {},
       ""},
      {"colour registers refused", "\x1B[?1;3;0S\x1B[?62;4c", true, false, true, {}, {}, ""},
      {"keys typed around the answers",
       std::string("ab\x1B[?62;4cz"),
       true,
       false,
       true,
       {},
       {},
       "abz"},
      {"an arrow key typed is no answer", "\x1B[A\x1B[?62c", true, false, false, {}, {}, "\x1B[A"},
      {"a lone Esc before an answer", "\x1B\x1B[?62c", true, false, false, {}, {}, "\x1B"},
      {"an APC that is not kitty's",
       "\x1B_Xyz\x1B\\",
       false,
       false,
       false,
       {},
       {},
       "\x1B_Xyz\x1B\\"},
      {"an answer cut off by the deadline", "\x1B[?62;", false, false, false, {}, {}, "\x1B[?62;"},
  };
  for (const Case& c : cases) {
    // Whole, and a byte at a time: an answer cut between two reads is read the same.
    for (const bool byByte : {false, true}) {
      AnswerReader reader;
      if (byByte) {
        for (const char b : c.bytes) reader.feed(std::string(1, b));
      } else {
        reader.feed(c.bytes);
      }
      reader.finish();
      const TerminalAnswers& a = reader.answers();
      const std::string name = std::string(c.name) + (byByte ? " (byte by byte)" : "");
      EXPECT_EQ(a.attributesSeen, c.attributes) << name;
      EXPECT_EQ(a.kitty, c.kitty) << name;
      EXPECT_EQ(a.sixel, c.sixel) << name;
      EXPECT_EQ(a.colourRegisters, c.registers) << name;
      EXPECT_EQ(a.cellPixels, c.cell) << name;
      EXPECT_EQ(a.otherBytes, c.other) << name;
    }
  }
}

TEST(TerminalAnswers, QueriesEndWithTheDeviceAttributes) {
  const std::string queries = detectionQueries();
  EXPECT_TRUE(queries.starts_with("\x1B_G")) << "the kitty query goes first";
  EXPECT_NE(queries.find("a=q"), std::string::npos);
  EXPECT_NE(queries.find("\x1B[?1;1S"), std::string::npos);
  EXPECT_NE(queries.find("\x1B[16t"), std::string::npos);
  EXPECT_TRUE(queries.ends_with("\x1B[c"));
}

std::vector<LateAnswerFilter::Key> keys(std::string_view text) {
  std::vector<LateAnswerFilter::Key> out;
  for (const char c : text) out.push_back({false, static_cast<unsigned char>(c)});
  return out;
}

TEST(LateAnswerFilter, DropsAnswersAndPassesKeys) {
  struct Case {
    const char* name;
    std::vector<std::string> batches;
    std::string passed;  // all batches' output together
  };
  const std::vector<Case> cases = {
      {"plain keys", {"abc", "\r"}, "abc\r"},
      {"a late answer among keys", {std::string("a") + kXtermDa + "b"}, "ab"},
      {"every kind of answer",
       {std::string(kKittyOk) + "\x1B[?1;0;16S\x1B[6;17;9t" + kXtermDa},
       ""},
      {"an answer split over two batches", {"x\x1B[?63;1;2", ";4c"}, "x"},
      {"a lone Esc key at the end of a batch", {"ab\x1B"}, "ab\x1B"},
      {"Esc then a letter",
       {"\x1B"
        "a"},
       "\x1B"
       "a"},
      {"two Esc keys, then an answer", {std::string("\x1B\x1B") + kXtermDa}, "\x1B\x1B"},
      {"a sequence that is no answer", {"\x1B[?62x"}, "\x1B[?62x"},
      {"the start of an answer given up by a key", {"\x1B[?6", "q"}, "\x1B[?6q"},
  };
  for (const Case& c : cases) {
    LateAnswerFilter filter;
    std::string passed;
    for (const std::string& batch : c.batches) {
      for (const auto& key : filter.filter(keys(batch))) passed += static_cast<char>(key.code);
    }
    EXPECT_EQ(passed, c.passed) << c.name;
  }
}

TEST(LateAnswerFilter, DecodedKeysAndWideCharactersPassInOrder) {
  LateAnswerFilter filter;
  const LateAnswerFilter::Key up{true, 0403};
  const LateAnswerFilter::Key euro{false, 0x20AC};
  std::vector<LateAnswerFilter::Key> batch = keys("\x1B[?6");
  batch.push_back(up);
  batch.push_back(euro);
  std::vector<LateAnswerFilter::Key> expected = keys("\x1B[?6");
  expected.push_back(up);
  expected.push_back(euro);
  EXPECT_EQ(filter.filter(batch), expected);
}

}  // namespace
}  // namespace console::graphics
