// The stream front end's line cutting: lines across reads, the last line without a line feed, and
// what an over-long line leaves held.
#include "console/frontend/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

std::vector<std::string> linesOf(const std::vector<std::string>& reads, std::size_t keep) {
  LineReader reader(keep);
  std::vector<std::string> lines;
  for (const std::string& read : reads) {
    reader.feed(read);
    while (auto line = reader.next()) lines.push_back(*line);
  }
  reader.finish();
  while (auto line = reader.next()) lines.push_back(*line);
  return lines;
}

TEST(LineReader, CutsLinesAcrossReads) {
  using Lines = std::vector<std::string>;
  const struct {
    Lines reads;
    std::size_t keep;
    Lines lines;
  } cases[] = {
      {{"a\nbc\n"}, 8, {"a", "bc"}},
      {{"a", "b\n", "\nc"}, 8, {"ab", "", "c"}},  // the last line needs no line feed
      {{"\n\n"}, 8, {"", ""}},
      {{""}, 8, {}},
      {{"abcdef\nxy\n"}, 3, {"abc", "xy"}},  // the rest of a long line is dropped
      {{"ab", "cd", "ef", "\nz"}, 3, {"abc", "z"}},
      {{"abcd"}, 3, {"abc"}},  // an over-long last line is still a line
      {{"ab\r\n"}, 3, {"ab\r"}},
  };
  for (const auto& c : cases) EXPECT_EQ(linesOf(c.reads, c.keep), c.lines) << c.reads.front();
}

TEST(LineReader, A64MegabyteLineHoldsOnlyWhatIsKept) {
  LineReader reader(256);
  const std::string read(4096, 'x');
  constexpr std::size_t kTotal = std::size_t{64} << 20;
  for (std::size_t fed = 0; fed < kTotal; fed += read.size()) reader.feed(read);
  EXPECT_EQ(reader.held(), 256u);
  EXPECT_EQ(reader.dropped(), kTotal - 256u);
  EXPECT_FALSE(reader.next());
  reader.feed("\nnext\n");
  EXPECT_EQ(reader.next(), std::string(256, 'x'));
  EXPECT_EQ(reader.next(), "next");
  EXPECT_EQ(reader.held(), 0u);
  EXPECT_EQ(reader.dropped(), 0u);
}

}  // namespace
}  // namespace console
