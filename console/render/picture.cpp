// The picture formats and sizes as the batch commands read them, and writing a picture's bytes.
#include "console/render/picture.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace console::render {

// Reads a format or a size out of text, and pushes finished bytes through a descriptor. The two
// parsers answer bad text with an empty optional and no message, so the caller words the
// complaint; the write loop hands back errno with its text. They share no state.
std::optional<Format> formatFromPath(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  // A slash after the last dot puts the dot in a folder's name: "out.d/chart" has no extension.
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return {};
  std::string extension(path.substr(dot + 1));
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "svg") return Format::Svg;
  if (extension == "pdf") return Format::Pdf;
  if (extension == "png") return Format::Png;
  return {};
}

std::optional<PictureSize> parsePictureSize(std::string_view text) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return {};
  const auto side = [](std::string_view digits) -> std::optional<int> {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    const bool whole = error == std::errc{} && end == digits.data() + digits.size();
    // from_chars stops at the first character that is no digit, so the end is compared too:
    // "1600x1000x2" splits at the first x, and "1000x2" is then refused. A number too large for
    // int comes back as an error.
    if (!whole || digits.empty() || !std::isdigit(static_cast<unsigned char>(digits[0]))) {
      return {};
    }
    if (value < 1 || value > kMaxPictureSide) return {};
    return value;
  };
  const auto width = side(text.substr(0, x));
  const auto height = side(text.substr(x + 1));
  if (!width || !height) return {};
  return PictureSize{*width, *height};
}

WriteError writeBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return {errno, std::strerror(errno)};
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

}  // namespace console::render
