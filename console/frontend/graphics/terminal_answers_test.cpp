// Tests of reading the terminal's answers to the detection queries and of keeping late answers out
// of the keys.
#include "console/frontend/graphics/terminal_answers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace console::graphics {
namespace {

// Answers used by the tests of both the reader and the filter: the reader must extract their
// values, the filter must drop them whole.
constexpr const char* kKittyOk = "\x1B_Gi=31;OK\x1B\\";
// The 4 stands after the first parameter, so the reader takes these attributes as sixel support.
constexpr const char* kXtermDa = "\x1B[?63;1;2;4;6;9;15;16;22;28;29c";
// The kitty answer comes before the attributes, or it would not count; its error text makes no
// difference. The cell answer gives the height first: 6;16;8 is read as 8 wide and 16 high.
const std::string kAllAnswers = "\x1B_Gi=31;EINVAL:no\x1B\\\x1B[?1;0;16S\x1B[6;16;8t\x1B[?62;4;22c";

std::string repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// 6 + 80 + 2 = 88 bytes, with the 4 at the very end: it is found only if the whole answer is
// stored.
const std::string kLongAttributes = "\x1B[?62;" + repeated("1;", 40) + "4c";
// 8 + 3999 + 2 = 4009 bytes, far more than the 256 the reader stores. The 4 is near the start, so
// it survives the cut; the reader drops the field at the cut and puts the final c back before it
// reads the values.
const std::string kHugeAttributes = "\x1B[?62;4;" + repeated("22;", 1333) + "9c";
// 8 + 9000 + 2 = 9010 bytes, more than kHeldLimit keys. The filter stops storing at the limit but
// still follows the shape, so the final c drops the answer with nothing left over.
const std::string kOverlongAttributes = "\x1B[?62;4;" + repeated("22;", 3000) + "9c";

TEST(TerminalAnswers, ReadsWhatEachTerminalSays) {
  // One stream of bytes and all that the reader must make of it; an empty optional means that no
  // usable value came.
  struct Case {
    const char* name;
    std::string bytes;
    bool attributes, kitty, sixel;
    std::optional<int> registers;
    std::optional<CellPixels> cell;
    std::string other;
  };
  // In the flood, 10000 x and one y are cut to the last 1024 bytes, which are 1023 x and the y. In
  // the case of the lone Esc, the second ESC breaks the first sequence and starts the next, so
  // only the first ESC ends up among the other bytes.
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
      {"malformed values are no cell size and no registers",
       "\x1B[6;-20;-10t\x1B[?1;0;-5S\x1B[?62;+4c",
       true,
       false,
       false,
       {},
       {},
       ""},
      {"an absurd cell size is read as it is said",
       "\x1B[6;2147483647;2147483647t\x1B[?62c",
       true,
       false,
       false,
       {},
       CellPixels{2147483647, 2147483647},
       ""},
      {"a window size that is no cell size",
       "\x1B[4;600;800t\x1B[?62c",
       true,
       false,
       false,
       {},
       {},
       ""},
      {"attributes over 64 bytes", kLongAttributes, true, false, true, {}, {}, ""},
      {"attributes of 4000 bytes", kHugeAttributes, true, false, true, {}, {}, ""},
      {"every answer twice", kAllAnswers + kAllAnswers, true, true, true, 16, CellPixels{8, 16},
       ""},
      {"an arrow key and a function key typed meanwhile",
       std::string("\x1B[2~\x1B[1;5A") + kXtermDa,
       true,
       false,
       true,
       {},
       {},
       "\x1B[2~\x1B[1;5A"},
      {"a flood of typed keys: the last of them are kept",
       std::string(10000, 'x') + "y" + kXtermDa,
       true,
       false,
       true,
       {},
       {},
       std::string(kTypedAheadLimit - 1, 'x') + "y"},
  };
  for (const Case& c : cases) {
    // Whole, and a byte at a time: an answer cut between two reads is read the same.
    for (const bool byByte : {false, true}) {
      // A new reader for each pass, because what it has found stays set: an earlier kitty or sixel
      // would hide a failure.
      AnswerReader reader;
      if (byByte) {
        for (const char b : c.bytes) reader.feed(std::string(1, b));
      } else {
        reader.feed(c.bytes);
      }
      // Moves a sequence still being read to the other bytes; the answer cut off by the deadline
      // shows up in `other` only after this.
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

// The order matters to the reader: a kitty answer that comes after the attributes is ignored, so
// the kitty query has to go out before them.
TEST(TerminalAnswers, QueriesEndWithTheDeviceAttributes) {
  const std::string queries = detectionQueries();
  EXPECT_TRUE(queries.starts_with("\x1B_G")) << "the kitty query goes first";
  EXPECT_NE(queries.find("a=q"), std::string::npos);
  EXPECT_NE(queries.find("\x1B[?1;1S"), std::string::npos);
  EXPECT_NE(queries.find("\x1B[16t"), std::string::npos);
  EXPECT_TRUE(queries.ends_with("\x1B[c"));
}

// Without finish() the start of an answer stays out of otherBytes, so a later feed() can still
// complete it.
TEST(TerminalAnswers, AnAnswerCutOffIsKeptApartUntilFinished) {
  AnswerReader reader;
  reader.feed("ab\x1B[?62;");
  EXPECT_EQ(reader.unfinished(), "\x1B[?62;");
  EXPECT_EQ(reader.answers().otherBytes, "ab");
}

using Clock = LateAnswerFilter::Clock;
using namespace std::chrono_literals;

std::vector<CursesKey> keys(std::string_view text) {
  std::vector<CursesKey> out;
  // Through unsigned char, so that a byte above 0x7F would not become a negative code.
  for (const char c : text) out.push_back({false, static_cast<unsigned char>(c)});
  return out;
}

// Narrows each code to a char and loses isKeyCode, so it suits only keys made from plain bytes.
std::string text(const std::vector<CursesKey>& keys) {
  std::string out;
  for (const CursesKey& key : keys) out += static_cast<char>(key.code);
  return out;
}

// The keys that pass a filter on for 3 s from t0, the batches read 0.1 ms apart (whole, or a
// byte per read), collected until the filter's time is up.
std::string passed(const std::vector<std::string>& batches, bool byByte) {
  // The steps of 0.1 ms keep a split answer well inside the 50 ms hold. The longest case, 2 * 9010
  // + 2 = 18022 single bytes, ends after about 1.8 s, before the filter's time is up.
  const Clock::time_point t0{};
  LateAnswerFilter filter(t0 + 3s);
  std::vector<std::string> reads;
  for (const std::string& batch : batches) {
    if (!byByte) {
      reads.push_back(batch);
      continue;
    }
    for (const char c : batch) reads.emplace_back(1, c);
  }
  std::string out;
  Clock::time_point now = t0;
  for (const std::string& read : reads) {
    now += 100us;
    // Held keys that are due come out before the new read is filtered, which keeps the keys in
    // order.
    out += text(filter.expire(now));
    out += text(filter.filter(keys(read), now));
  }
  // At the filter's end whatever is still held is released; a lone Esc at the end of the last
  // batch appears only here.
  out += text(filter.expire(t0 + 3s));
  return out;
}

TEST(LateAnswerFilter, DropsAnswersAndPassesKeys) {
  struct Case {
    const char* name;
    std::vector<std::string> batches;
    std::string passed;  // all batches' output together
  };
  // The literal for Esc and a letter is written in two parts because a hex escape would take the a
  // as one more digit. Where a key breaks a start, as q does after ESC [ ? 6, the held keys come
  // out first and then the key itself.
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
      {"split after ESC [", {"\x1B[", "?62;4;9;22c6"}, "6"},
      {"split after ESC", {"\x1B", "[?62;4;9;22c", "6"}, "6"},
      {"malformed graphics attributes", {"\x1B[?1;0;-5S"}, ""},
      {"malformed window sizes", {"\x1B[6;-20;-10t", "\x1B[6;2147483647;2147483647t"}, ""},
      {"signs and empty parameters", {"\x1B[?+;;-c\x1B[;t\x1B[?S"}, ""},
      {"attributes over 64 bytes", {kLongAttributes}, ""},
      {"attributes longer than the filter holds",
       {"1", kOverlongAttributes + kOverlongAttributes, "2"},
       "12"},
      {"every answer twice, then a key", {kAllAnswers, kAllAnswers, "6\r"}, "6\r"},
      {"kitty's answer among keys", {"a\x1B_Gi=31;ENOENT:file\x1B\\b"}, "ab"},
      {"the keys' own sequences",
       {"\x1B[2~\x1B[15~\x1B[A\x1B[1;5D\x1BOP\x1B[H"},
       "\x1B[2~\x1B[15~\x1B[A\x1B[1;5D\x1BOP\x1B[H"},
      {"Esc and [ typed, then a key", {"\x1B[", "x"}, "\x1B[x"},
      {"Ctrl-C breaks a kitty answer and passes", {"\x1B_Gi=31\x03"}, "\x1B_Gi=31\x03"},
      {"an APC that is not kitty's", {"\x1B_Xyz\x1B\\"}, "\x1B_Xyz\x1B\\"},
      {"the start of an answer that never ends", {"\x1B[?62;"}, "\x1B[?62;"},
  };
  for (const Case& c : cases) {
    for (const bool byByte : {false, true}) {
      EXPECT_EQ(passed(c.batches, byByte), c.passed) << c.name << (byByte ? " (byte by byte)" : "");
    }
  }
}

TEST(LateAnswerFilter, EscAndOneMoreKeyWaitOnly50ms) {
  const Clock::time_point t0{};
  // The three starts for which shortStart() holds; one more byte that fits would make the filter
  // wait until its own end instead.
  for (const std::string start : {"\x1B", "\x1B[", "\x1B_"}) {
    LateAnswerFilter filter(t0 + 3s);
    EXPECT_EQ(text(filter.filter(keys("a" + start), t0)), "a");
    // The earlier of 50 ms after the last held key and the filter's end at 3 s.
    EXPECT_EQ(filter.deadline(), t0 + 50ms);
    EXPECT_EQ(text(filter.expire(t0 + 49ms)), "");
    EXPECT_EQ(text(filter.expire(t0 + 50ms)), start) << "the user's Esc and key";
    EXPECT_EQ(filter.deadline(), std::nullopt);
  }
}

TEST(LateAnswerFilter, ALongerStartWaitsForItsRestUntilTheFiltersTimeIsUp) {
  const Clock::time_point t0{};
  LateAnswerFilter filter(t0 + 3s);
  EXPECT_EQ(text(filter.filter(keys("\x1B[?6"), t0 + 100ms)), "");
  EXPECT_EQ(filter.deadline(), t0 + 3s);
  EXPECT_EQ(text(filter.expire(t0 + 2s)), "");
  // The held ESC [ ? 6 and these keys make one answer, so both parts vanish although 2.4 s lie
  // between them.
  EXPECT_EQ(text(filter.filter(keys("2;4c"), t0 + 2500ms)), "");

  // The completed answer has reset the shape, so a new start can be held; only 100 ms remain until
  // the filter's end.
  EXPECT_EQ(text(filter.filter(keys("\x1B[?6"), t0 + 2900ms)), "");
  EXPECT_EQ(text(filter.expire(t0 + 3s)), "\x1B[?6") << "given up as keys";
}

TEST(LateAnswerFilter, PassesEverythingWhenItsTimeIsUpOrWithoutQueries) {
  const Clock::time_point t0{};
  LateAnswerFilter filter(t0 + 3s);
  // The end itself is already outside the filter's time, so even whole answers pass as keys.
  EXPECT_EQ(text(filter.filter(keys(kAllAnswers), t0 + 3s)), kAllAnswers);
  // A default filter's end is the clock's epoch, which is also t0, so it is over from the start
  // and does not hold even a final ESC.
  EXPECT_EQ(text(LateAnswerFilter{}.filter(keys(kAllAnswers + "\x1B"), t0)), kAllAnswers + "\x1B");
}

TEST(LateAnswerFilter, DecodedKeysAndWideCharactersPassInOrder) {
  const Clock::time_point t0{};
  LateAnswerFilter filter(t0 + 3s);
  // A key code is never part of an answer, whatever its number, so it breaks the start held before
  // it.
  const CursesKey up{true, 0403};
  const CursesKey euro{false, 0x20AC};
  std::vector<CursesKey> batch = keys("\x1B[?6");
  batch.push_back(up);
  batch.push_back(euro);
  std::vector<CursesKey> expected = keys("\x1B[?6");
  expected.push_back(up);
  expected.push_back(euro);
  // The arrow key releases the four held keys and follows them; the euro sign then passes with
  // nothing held. Whole keys are compared because text() would cut both codes to a char.
  EXPECT_EQ(filter.filter(batch, t0), expected);
}

}  // namespace
}  // namespace console::graphics
