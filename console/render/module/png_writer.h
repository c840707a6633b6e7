// PNG encoding of drawn pixels for the picture files: 8-bit RGB, at a fast compression level and
// without row filters, which for charts (white page, thin lines, text) costs a few per cent of
// size and saves two thirds of the time of libpng's defaults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace console::render {

// Rows of 32-bit pixels 0xXXRRGGBB in the machine's own byte order (as cairo keeps an RGB24
// image), the top row first, `stride` bytes apart; the top byte is ignored.
struct NativeRgbRows {
  const std::uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  std::size_t stride = 0;
};

// The PNG's bytes, or nothing and libpng's message in `error`.
struct EncodedPng {
  std::string bytes;
  std::string error;
};
EncodedPng encodeRgbPng(const NativeRgbRows& rows);

}  // namespace console::render
