// Fuzz target of the line-entry parser: any bytes as the typed line, any list of wanted values.
// The first byte gives the number of wanted values (0-8), the bits of the second their kinds; the
// rest is the line. The parser must not crash, an accepted line gives exactly one value of the
// wanted kind per wanted value (reals finite), and a line that is not accepted gives no values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "console/model/line_parser.h"
#include "fuzz/fuzz_check.h"

using console::ValueKind;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t count = data[0] % 9u;
  std::vector<ValueKind> wanted;
  for (std::size_t i = 0; i < count; ++i) {
    wanted.push_back((data[1] >> i) & 1u ? ValueKind::Text : ValueKind::Real);
  }
  const std::string_view line(reinterpret_cast<const char*>(data + 2), size - 2);

  const console::ParseResult result = console::parseLine(line, wanted);
  if (result.status != console::ParseStatus::Accepted) {
    fuzz::require(result.values.empty(), "a refused line gives no values", line);
    return 0;
  }
  fuzz::require(result.values.size() == wanted.size(), "one value per wanted kind", line);
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const console::Value& value = result.values[i];
    if (wanted[i] == ValueKind::Real) {
      fuzz::require(std::holds_alternative<float>(value), "a real where a real is wanted", line);
      fuzz::require(std::isfinite(std::get<float>(value)), "an accepted real is finite", line);
    } else {
      fuzz::require(std::holds_alternative<std::string>(value), "a text where a text is wanted",
                    line);
    }
  }
  return 0;
}
