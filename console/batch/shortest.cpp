/*
 * Formats a float with std::to_chars in a stack buffer and appends it; shortest starts from an
 * empty string, so both functions give the same text.
 */
#include "console/batch/shortest.h"

#include <array>
#include <charconv>

namespace console::batch {

void appendShortest(std::string& out, float value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

std::string shortest(float value) {
  std::string text;
  appendShortest(text, value);
  return text;
}

}  // namespace console::batch
