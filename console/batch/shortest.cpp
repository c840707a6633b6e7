#include "console/batch/shortest.h"

#include <array>
#include <charconv>

namespace console::batch {

std::string shortest(float value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace console::batch
