// Tests of the kitty graphics stream: its commands, and its base64 PNG decoded and compared with
// the picture.
#include "console/frontend/graphics/kitty_encoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <map>
#include <string>
#include <vector>

#include "console/frontend/graphics/chart_test_screen.h"
#include "console/render/module/picture_page.h"

namespace console::graphics {
namespace {

// Takes the encoder's output apart with a small parser and decoder of its own, so the stream is
// not checked by the code that made it. commands() splits a stream into commands with their keys
// and payload; the chunk test joins the payloads, runs them through unbase64(), and has libpng
// read the result back to compare it with the source pixels. base64() and the delete command are
// also checked against fixed values.
struct Command {
  std::map<std::string, std::string> keys;
  std::string payload;
};

// The APC commands of a stream; nothing may stand between them.
std::vector<Command> commands(const std::string& stream) {
  std::vector<Command> out;
  std::size_t at = 0;
  while (at < stream.size()) {
    EXPECT_EQ(stream.compare(at, 3, "\x1B_G"), 0) << "a command at " << at;
    // The first terminator found is the command's own, as neither the keys nor base64 text contain
    // an escape character.
    const std::size_t end = stream.find("\x1B\\", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "unterminated command";
      break;
    }
    const std::string body = stream.substr(at + 3, end - at - 3);
    const std::size_t semicolon = body.find(';');
    Command command;
    command.payload = semicolon == std::string::npos ? "" : body.substr(semicolon + 1);
    std::string keys = body.substr(0, semicolon);
    for (std::size_t from = 0; from <= keys.size();) {
      // A missing comma counts as one at keys.size(), so the last pair moves from one past the end
      // and stops the loop: in "a=d,i=7" the commas are at 3 and 7, and from goes 0, 4, 8.
      const std::size_t comma = std::min(keys.find(',', from), keys.size());
      const std::string pair = keys.substr(from, comma - from);
      const std::size_t equals = pair.find('=');
      command.keys[pair.substr(0, equals)] =
          equals == std::string::npos ? "" : pair.substr(equals + 1);
      from = comma + 1;
    }
    out.push_back(command);
    at = end + 2;
  }
  return out;
}

std::string unbase64(const std::string& text) {
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::uint32_t group = 0;
  int bits = 0;
  for (const char c : text) {
    if (c == '=') break;
    const std::size_t value = digits.find(c);
    EXPECT_NE(value, std::string::npos) << "base64 digit " << c;
    // Six bits enter per digit and a byte leaves once eight are there. For "Zg==" the digits 25
    // and 32 make 1632 in 12 bits, and 1632 >> 4 is 102, the letter f; the 4 bits left over are
    // dropped at the padding.
    group = group << 6 | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>(group >> bits & 0xFF);
    }
  }
  return out;
}

TEST(KittyEncoder, Base64) {
  // The lengths cover each remainder by three, and so two, one and no padding signs. The last row
  // would come out wrong if bytes above 0x7F were sign-extended or the text ended at its zero
  // byte.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xFF\x00\x80", 3), "/wCA"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(base64(bytes), text) << text;
}

TEST(KittyEncoder, TransmitsThePictureAsPngInChunks) {
  const testing::TestPicture picture = testing::testChartPicture();
  render::releaseStaticData();
  const std::string stream = encodeKitty(picture.view(), KittyPlacement{7, 80, 25});
  const std::vector<Command> parts = commands(stream);
  ASSERT_GE(parts.size(), 2u) << "a picture of this size takes several chunks";

  const auto& first = parts.front().keys;
  EXPECT_EQ(first.at("a"), "T");
  EXPECT_EQ(first.at("f"), "100");
  EXPECT_EQ(first.at("i"), "7");
  EXPECT_EQ(first.at("c"), "80");
  EXPECT_EQ(first.at("r"), "25");
  EXPECT_EQ(first.at("C"), "1") << "the cursor stays, so the terminal never scrolls";
  std::string data;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(parts[i].keys.at("q"), "2") << "no answers from the terminal";
    EXPECT_EQ(parts[i].keys.at("m"), i + 1 < parts.size() ? "1" : "0");
    EXPECT_LE(parts[i].payload.size(), 4096u);
    if (i + 1 < parts.size()) {
      // Whole groups of four digits let each chunk before the last be decoded on its own; padding
      // belongs only at the end of the data.
      EXPECT_EQ(parts[i].payload.size() % 4, 0u);
    }
    if (i > 0) {
      EXPECT_EQ(parts[i].keys.count("a"), 0u) << "later chunks carry only m and q";
    }
    data += parts[i].payload;
  }

  const std::string png = unbase64(data);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_memory(&image, png.data(), png.size()), 0);
  image.format = PNG_FORMAT_RGBA;
  ASSERT_EQ(image.width, 720u);
  ASSERT_EQ(image.height, 475u);
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0);
  // PNG is lossless, so the pixels must match byte for byte.
  EXPECT_EQ(pixels, picture.bytes);
}

TEST(KittyEncoder, DeletesTheImageAndItsData) {
  const std::vector<Command> parts = commands(kittyDelete(7));
  // An ASSERT, because parts[0] is read next and must exist.
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].keys.at("a"), "d");
  EXPECT_EQ(parts[0].keys.at("d"), "I");
  EXPECT_EQ(parts[0].keys.at("i"), "7");
  EXPECT_EQ(parts[0].keys.at("q"), "2");
}

}  // namespace
}  // namespace console::graphics
