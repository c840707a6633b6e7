// The kitty graphics protocol: a transmit-and-show command whose PNG payload is split into chunks
// of at most 4096 base64 characters, each chunk in its own escape sequence.
#include "console/frontend/graphics/kitty_encoder.h"

#include <png.h>

#include <vector>

namespace console::graphics {
namespace {

constexpr std::size_t kChunk = 4096;

std::string command(std::string_view keys, std::string_view payload) {
  std::string text = "\x1B_G";
  text += keys;
  if (!payload.empty()) {
    text += ';';
    text += payload;
  }
  text += "\x1B\\";
  return text;
}

}  // namespace

std::string base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const std::uint32_t byte = k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u;
      group = group << 8 | byte;
    }
    for (std::size_t k = 0; k < 4; ++k) {
      text += k <= n ? kDigits[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return text;
}

std::string encodePng(const RgbaView& picture) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(picture.width);
  png.height = static_cast<png_uint_32>(picture.height);
  png.format = PNG_FORMAT_RGBA;
  // The simplified interface counts a row's stride in components, here bytes.
  const auto stride = static_cast<png_int_32>(picture.stride);
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&png, nullptr, &size, 0, picture.data, stride, nullptr) == 0) {
    png_image_free(&png);
    return {};
  }
  std::string bytes(size, '\0');
  const int written =
      png_image_write_to_memory(&png, bytes.data(), &size, 0, picture.data, stride, nullptr);
  png_image_free(&png);
  if (written == 0) return {};
  bytes.resize(size);
  return bytes;
}

std::string encodeKitty(const RgbaView& picture, const KittyPlacement& placement) {
  const std::string data = base64(encodePng(picture));
  if (data.empty()) return {};
  // a=T transmits and shows, f=100 is PNG, q=2 keeps the terminal quiet (no answer ever reaches
  // the keys), C=1 leaves the cursor where it is.
  const std::string first = "a=T,f=100,t=d,q=2,C=1,i=" + std::to_string(placement.imageId) +
                            ",c=" + std::to_string(placement.columns) +
                            ",r=" + std::to_string(placement.rows);
  std::string text;
  for (std::size_t at = 0; at < data.size(); at += kChunk) {
    const bool more = at + kChunk < data.size();
    const std::string keys =
        (at == 0 ? first + "," : std::string("q=2,")) + "m=" + (more ? "1" : "0");
    text += command(keys, std::string_view(data).substr(at, kChunk));
  }
  return text;
}

std::string kittyDelete(int imageId) {
  return command("a=d,d=I,q=2,i=" + std::to_string(imageId), {});
}

}  // namespace console::graphics
