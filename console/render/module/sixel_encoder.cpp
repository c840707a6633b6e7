// Sixel encoding: the palette from the picture's frequent colours and libsixel's quantiser; each
// pixel then takes its nearest palette entry (no error diffusion, so lines stay clean), and
// libsixel writes the indexed image.
#include "console/render/module/sixel_encoder.h"

#include <sixel.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace console::graphics {
namespace {

constexpr int kMaxPalette = 256;

struct DitherRelease {
  void operator()(sixel_dither_t* dither) const { sixel_dither_unref(dither); }
};
struct OutputRelease {
  void operator()(sixel_output_t* output) const { sixel_output_unref(output); }
};
using Dither = std::unique_ptr<sixel_dither_t, DitherRelease>;
using Output = std::unique_ptr<sixel_output_t, OutputRelease>;

void check(SIXELSTATUS status) {
  if (SIXEL_FAILED(status)) throw std::runtime_error("sixel encoding failed");
}

Dither newDither(int colours) {
  sixel_dither_t* dither = nullptr;
  check(sixel_dither_new(&dither, colours, nullptr));
  return Dither(dither);
}

int appendOutput(char* data, int size, void* text) {
  static_cast<std::string*>(text)->append(data, static_cast<std::size_t>(size));
  return 0;
}

// The picture's pixels as RGB, partly transparent ones blended onto white.
std::vector<unsigned char> rgbPixels(const RgbaView& picture) {
  std::vector<unsigned char> rgb;
  rgb.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) *
              3);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = picture.pixel(x, y);
      for (int c = 0; c < 3; ++c) {
        const int value = (p[c] * p[3] + 255 * (255 - p[3]) + 127) / 255;
        rgb.push_back(static_cast<unsigned char>(value));
      }
    }
  }
  return rgb;
}

using Palette = std::array<unsigned char, 3 * kMaxPalette>;

std::uint32_t colourKey(const unsigned char* rgb) {
  return static_cast<std::uint32_t>(rgb[0]) << 16 | static_cast<std::uint32_t>(rgb[1]) << 8 |
         rgb[2];
}

// The nearest of the first `count` palette entries (squared distance, the first of equals).
unsigned char nearestEntry(const Palette& palette, int count, std::uint32_t key) {
  const std::array<long, 3> rgb = {key >> 16, key >> 8 & 0xFF, key & 0xFF};
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < count; ++i) {
    long distance = 0;
    for (std::size_t c = 0; c < 3; ++c) {
      const long d = rgb[c] - palette[3 * static_cast<std::size_t>(i) + c];
      distance += d * d;
    }
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return static_cast<unsigned char>(best);
}

// The palette: the colours that cover a fair part of the picture (the page, the frame, the grid,
// each line and the letters), exactly, the most frequent first; and libsixel's choice from the
// whole picture in the entries left over (at least a quarter, up to four), for the blended edges.
// libsixel alone averages within its boxes, which tints the page, merges thin lines of near
// colours and can leave black out of a picture that is mostly white.
int choosePalette(const std::vector<unsigned char>& rgb, int width, int height, int size,
                  const std::unordered_map<std::uint32_t, std::size_t>& histogram,
                  Palette& palette) {
  const std::size_t pixels = rgb.size() / 3;
  std::vector<std::pair<std::size_t, std::uint32_t>> major;
  for (const auto& [key, count] : histogram) {
    if (count * 2000 >= pixels) major.emplace_back(count, key);
  }
  std::sort(major.begin(), major.end(), std::greater<>());
  const int blends = std::min(4, size / 4);
  major.resize(std::min(major.size(), static_cast<std::size_t>(size - blends)));
  int count = 0;
  for (const auto& colour : major) {
    const auto at = 3 * static_cast<std::size_t>(count++);
    palette[at] = static_cast<unsigned char>(colour.second >> 16);
    palette[at + 1] = static_cast<unsigned char>(colour.second >> 8 & 0xFF);
    palette[at + 2] = static_cast<unsigned char>(colour.second & 0xFF);
  }
  if (count < size && histogram.size() > major.size()) {
    const Dither chooser = newDither(size - count);
    std::vector<unsigned char> copy = rgb;  // libsixel takes the pixels as writable
    check(sixel_dither_initialize(chooser.get(), copy.data(), width, height,
                                  SIXEL_PIXELFORMAT_RGB888, SIXEL_LARGE_AUTO, SIXEL_REP_AUTO,
                                  SIXEL_QUALITY_AUTO));
    const int more = sixel_dither_get_num_of_palette_colors(chooser.get());
    std::copy_n(sixel_dither_get_palette(chooser.get()), 3 * more,
                palette.begin() + 3 * static_cast<std::ptrdiff_t>(count));
    count += more;
  }
  return count;
}

}  // namespace

std::string encodeSixel(const RgbaView& picture, int colourRegisters) {
  if (picture.width <= 0 || picture.height <= 0) return {};
  const int registers = std::clamp(colourRegisters, 2, kMaxPalette);
  const std::vector<unsigned char> rgb = rgbPixels(picture);

  // The palette from the picture alone; each distinct colour (a chart has few) to its nearest.
  std::unordered_map<std::uint32_t, std::size_t> histogram;
  for (std::size_t i = 0; i < rgb.size(); i += 3) ++histogram[colourKey(&rgb[i])];
  Palette palette{};
  const int count =
      choosePalette(rgb, picture.width, picture.height, registers, histogram, palette);
  std::unordered_map<std::uint32_t, unsigned char> entries;
  for (const auto& colour : histogram) {
    entries.emplace(colour.first, nearestEntry(palette, count, colour.first));
  }
  std::vector<unsigned char> indexed;
  indexed.reserve(rgb.size() / 3);
  for (std::size_t i = 0; i < rgb.size(); i += 3) indexed.push_back(entries.at(colourKey(&rgb[i])));

  const Dither writer = newDither(count);
  sixel_dither_set_palette(writer.get(), palette.data());
  sixel_dither_set_pixelformat(writer.get(), SIXEL_PIXELFORMAT_PAL8);
  std::string text;
  sixel_output_t* raw = nullptr;
  check(sixel_output_new(&raw, appendOutput, &text, nullptr));
  const Output output(raw);
  sixel_output_set_8bit_availability(output.get(), 0);
  sixel_output_set_palette_type(output.get(), SIXEL_PALETTETYPE_RGB);
  check(sixel_encode(indexed.data(), picture.width, picture.height, 8, writer.get(), output.get()));
  return text;
}

}  // namespace console::graphics
