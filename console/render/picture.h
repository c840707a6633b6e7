// Pictures drawn with cairo at any size: the formats a file name asks for by its extension, the
// size of a picture, and the release of the drawing libraries' static data at exit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace console::render {

enum class Format { Svg, Pdf, Png };

// By the extension, in any case: ".svg", ".pdf" or ".png"; nothing for any other name.
std::optional<Format> formatFromPath(std::string_view path);

// Pixels for PNG and SVG, points for PDF. A picture keeps its own aspect: drawn as large as it
// fits, centred on a white page of this size.
struct PictureSize {
  int width = 0;
  int height = 0;
};

// The largest side accepted (an image of this size still fits a cairo image surface).
inline constexpr int kMaxPictureSide = 16384;

// "WxH" with both sides from 1 to kMaxPictureSide; nothing for any other text.
std::optional<PictureSize> parsePictureSize(std::string_view text);

// What became of writing a picture: on a failure the errno of the system call that failed (-1
// for a failure inside cairo) and the reason ("No space left on device", say), for the caller to
// report with the file's name.
struct WriteError {
  int error = 0;
  std::string reason;
  explicit operator bool() const { return error != 0; }
};

// Frees what cairo and fontconfig keep for the whole process (font caches, the default
// configuration), so that a leak check at exit sees nothing of theirs. Call with no picture being
// drawn; drawing afterwards sets them up again.
void releaseStaticData();

}  // namespace console::render
