// A picture for the encoder tests, like a chart: a white page, a black frame, a light grey dashed
// grid and eight lines of different colours with soft (blended) edges.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "console/render/rgba_view.h"

namespace console::graphics::testing {

// Builds a repeatable RGBA picture in memory, four bytes to a pixel with no padding between rows.
// The drawing runs back to front on a page of 255 bytes: grid, frame, then coloured lines, so
// later strokes cover or mix with earlier ones. view() passes a pointer into `bytes`, so the
// picture must outlive that pointer's use.
struct TestPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;
  RgbaView view() const {
    return {bytes.data(), width, height, 4 * static_cast<std::size_t>(width)};
  }
};

inline TestPicture chartLikePicture(int width, int height) {
  TestPicture p{width, height,
                std::vector<std::uint8_t>(
                    4 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255)};
  // Cover 1 replaces the pixel and lower values mix: 230 over 255 at cover 0.25 gives 248.75,
  // stored as 249. Points outside the picture are skipped, so the loops below need no clipping;
  // alpha stays 255.
  const auto blend = [&p](int x, int y, std::array<int, 3> colour, double cover) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height || cover <= 0) return;
    std::uint8_t* px = p.bytes.data() + 4 * static_cast<std::size_t>(y * p.width + x);
    for (std::size_t c = 0; c < 3; ++c) {
      px[c] = static_cast<std::uint8_t>(std::lround(px[c] * (1 - cover) + colour[c] * cover));
    }
  };
  for (int y = 10; y < height - 10; y += 20) {
    for (int x = 10; x < width - 10; ++x) {
      // Four pixels on, four off, counted from x = 0: the first dash has only x = 10 and 11.
      if ((x / 4) % 2 == 0) blend(x, y, {225, 225, 225}, 1);
    }
  }
  for (int x = 4; x < width - 4; ++x) {
    blend(x, 4, {0, 0, 0}, 1);
    blend(x, height - 5, {0, 0, 0}, 1);
  }
  for (int y = 4; y < height - 4; ++y) {
    blend(4, y, {0, 0, 0}, 1);
    blend(width - 5, y, {0, 0, 0}, 1);
  }
  const std::array<std::array<int, 3>, 8> colours = {{{230, 25, 75},
                                                      {60, 180, 75},
                                                      {0, 130, 200},
                                                      {245, 130, 48},
                                                      {145, 30, 180},
                                                      {70, 170, 170},
                                                      {240, 50, 230},
                                                      {128, 128, 0}}};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    // A three-pixel line with blended edges above and below.
    const double slope = 0.1 + 0.08 * static_cast<double>(i);
    // Start and slope both grow with i, so the lines fan out and never cross.
    const double start = 12 + 9 * static_cast<double>(i);
    for (int x = 10; x < width - 10; ++x) {
      const double y = start + slope * (x - 10);
      const int y0 = static_cast<int>(std::floor(y));
      // The fraction shifts weight from the upper edge to the lower: y = 21.9 gives row 20 a cover
      // of 0.1, rows 21 to 23 full colour and row 24 0.9.
      const double f = y - y0;
      blend(x, y0 - 1, colours[i], 1 - f);
      for (int k = 0; k < 3; ++k) blend(x, y0 + k, colours[i], 1);
      blend(x, y0 + 3, colours[i], f);
    }
  }
  return p;
}

}  // namespace console::graphics::testing
