/*
 * Checks the escaping against a table of arguments, each with the exact text expected.
 */
#include "console/model/printable_argument.h"

#include <gtest/gtest.h>

namespace console {
namespace {

TEST(PrintableArgument, EscapesEveryByteThatIsNotPrintableAscii) {
  // The views carry their own length: with 7 given, the NUL inside nul\0end does not cut the
  // argument short.
  const struct {
    std::string_view argument;
    std::string_view shown;
  } cases[] = {
      {"--frob", "--frob"},
      {"\x1b]0;x\a\x1b[2J", "\\e]0;x\\x07\\e[2J"},
      {"a\tb\nc", "a\\tb\\nc"},
      {"back\\slash", "back\\\\slash"},
      {"\x7f\x80\xff", "\\x7f\\x80\\xff"},
      {std::string_view("nul\0end", 7), "nul\\x00end"},
      {"caf\xc3\xa9", "caf\\xc3\\xa9"},
  };
  for (const auto& c : cases) EXPECT_EQ(printableArgument(c.argument), c.shown) << c.shown;
}

}  // namespace
}  // namespace console
