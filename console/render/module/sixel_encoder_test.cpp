// Tests of the sixel encoder: a small sixel decoder reads the stream back, and its pixels are
// compared with the picture's, allowing for the quantisation to the terminal's colour registers.
#include "console/render/module/sixel_encoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "console/frontend/graphics/chart_test_screen.h"
#include "console/render/module/picture_page.h"

namespace console::graphics {
namespace {

using Colour = std::array<int, 3>;

struct DecodedSixel {
  int width = 0;
  int height = 0;
  std::vector<int> index;  // -1 where no sixel was drawn
  std::map<int, Colour> palette;
  int at(int x, int y) const { return index[static_cast<std::size_t>(y * width + x)]; }
};

// Reads a number at `i` (none gives 0) and moves past it.
int number(const std::string& s, std::size_t& i) {
  int value = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') value = 10 * value + (s[i++] - '0');
  return value;
}

// Decodes DCS P1;P2;P3 q ... ST with raster attributes, RGB colour definitions, repeats, carriage
// returns and line feeds: all that a sixel writer needs.
DecodedSixel decodeSixel(const std::string& s) {
  DecodedSixel image;
  std::size_t i = s.find("\x1BP");
  if (i == std::string::npos) ADD_FAILURE() << "no DCS";
  i += 2;
  i = s.find('q', i) + 1;  // past the parameters

  struct Dot {
    int x, y, colour;
  };
  std::vector<Dot> dots;
  int x = 0, y = 0, colour = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\x1B') break;
    if (c == '"') {
      ++i;
      std::array<int, 4> raster{};
      for (int& v : raster) {
        v = number(s, i);
        if (i < s.size() && s[i] == ';') ++i;
      }
      image.width = raster[2];
      image.height = raster[3];
    } else if (c == '#') {
      ++i;
      colour = number(s, i);
      if (i < s.size() && s[i] == ';') {
        std::array<int, 4> def{};
        for (int& v : def) {
          ++i;
          v = number(s, i);
        }
        EXPECT_EQ(def[0], 2) << "RGB colour definitions";
        const auto level = [](int percent) { return (percent * 255 + 50) / 100; };
        image.palette[colour] = {level(def[1]), level(def[2]), level(def[3])};
      }
    } else if (c == '!' || (c >= '?' && c <= '~')) {
      int repeat = 1;
      if (c == '!') {
        ++i;
        repeat = number(s, i);
      }
      const int bits = s[i] - '?';
      for (int r = 0; r < repeat; ++r, ++x) {
        for (int b = 0; b < 6; ++b) {
          if ((bits >> b & 1) != 0) dots.push_back({x, y + b, colour});
        }
      }
      ++i;
    } else if (c == '$') {
      x = 0;
      ++i;
    } else if (c == '-') {
      x = 0;
      y += 6;
      ++i;
    } else {
      ++i;
    }
  }
  image.index.assign(static_cast<std::size_t>(image.width * image.height), -1);
  for (const Dot& d : dots) {
    if (d.x < image.width && d.y < image.height) {
      image.index[static_cast<std::size_t>(d.y * image.width + d.x)] = d.colour;
    }
  }
  return image;
}

double distance(const Colour& a, const std::uint8_t* b) {
  double sum = 0;
  for (std::size_t c = 0; c < 3; ++c) sum += (a[c] - b[c]) * (a[c] - b[c]);
  return std::sqrt(sum);
}

// The decoded image holds the picture, each pixel the palette's nearest colour to
// the picture's (within the rounding of a colour to whole percent), and the colours that cover a
// fair part of the picture (a thousandth) come back nearly as they are.
void expectPicture(const DecodedSixel& image, const testing::TestPicture& picture, int registers) {
  ASSERT_EQ(image.width, picture.width);
  ASSERT_EQ(image.height, picture.height);
  EXPECT_LE(static_cast<int>(image.palette.size()), registers);
  std::map<std::uint32_t, int> counts;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = picture.view().pixel(x, y);
      ++counts[static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2])];
    }
  }
  // The entries the picture's pixels use.
  std::map<int, Colour> used;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int index = image.at(x, y);
      if (image.palette.count(index) != 0) used[index] = image.palette.at(index);
    }
  }
  int wrong = 0, major = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int index = image.at(x, y);
      if (index < 0 || image.palette.count(index) == 0) {
        ++wrong;
        continue;
      }
      const std::uint8_t* p = picture.view().pixel(x, y);
      double best = 1e9;
      for (const auto& [entry, colour] : used) best = std::min(best, distance(colour, p));
      const double got = distance(image.palette.at(index), p);
      wrong += got > best + 4.0;
      const auto key = static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
      if (counts[key] * 1000 >= picture.width * picture.height) {
        ++major;
        wrong += got > 4.0;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(major, picture.width * picture.height / 2);
}

TEST(SixelEncoder, DecodesToThePictureQuantisedToTheRegisters) {
  const testing::TestPicture picture = testing::chartLikePicture(320, 200);
  for (const int registers : {16, 64, 256}) {
    const std::string stream = encodeSixel(picture.view(), registers);
    SCOPED_TRACE(::testing::Message() << registers << " registers");
    EXPECT_TRUE(stream.starts_with("\x1BP"));
    EXPECT_TRUE(stream.ends_with("\x1B\\"));
    EXPECT_EQ(stream.find_first_of("\x80\x9B\x9C\x90"), std::string::npos) << "7-bit only";
    expectPicture(decodeSixel(stream), picture, registers);
  }
}

TEST(SixelEncoder, TheChartsPictureComesBackAsTheRendererDrewIt) {
  const testing::TestPicture picture = testing::testChartPicture();
  render::releaseStaticData();
  expectPicture(decodeSixel(encodeSixel(picture.view(), 16)), picture, 16);
}

TEST(SixelEncoder, AnEmptyPictureGivesNothing) {
  EXPECT_EQ(encodeSixel(RgbaView{}, 16), "");
}

}  // namespace
}  // namespace console::graphics
