// A picture as the encoders take it: rows of RGBA pixels, 4 bytes each (red, green, blue, alpha).
#pragma once

#include <cstddef>
#include <cstdint>

namespace console::graphics {

struct RgbaView {
  const std::uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  std::size_t stride = 0;  // bytes from one row to the next

  const std::uint8_t* pixel(int x, int y) const {
    return data + static_cast<std::size_t>(y) * stride + 4 * static_cast<std::size_t>(x);
  }
};

}  // namespace console::graphics
