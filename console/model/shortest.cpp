/*
 * Formats float and double through one template, so that std::to_chars gets each value in its own
 * type; widened to double first, 0.1f would come out with the double's longer digits.
 */
#include "console/model/shortest.h"

#include <array>
#include <charconv>

namespace console {
namespace {

template <typename Real>
void appendText(std::string& out, Real value) {
  if (value == 0) value = 0;  // -0 is written as 0
  // The longest result is a double's 24 characters, as in -2.2250738585072014e-308.
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

}  // namespace

void appendShortest(std::string& out, float value) {
  appendText(out, value);
}
void appendShortest(std::string& out, double value) {
  appendText(out, value);
}

std::string shortest(float value) {
  std::string text;
  appendShortest(text, value);
  return text;
}

std::string shortest(double value) {
  std::string text;
  appendShortest(text, value);
  return text;
}

}  // namespace console
