// What the programs know of pictures without drawing them: the formats a file name asks for by its
// extension, the size of a picture, the default sizes, and the writing of a picture's bytes to a
// file. The drawing itself is done by the picture module (picture_module.h).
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

// The chart's picture and the Bode plot's when no size is asked for.
inline constexpr PictureSize kDefaultChartSize{1600, 1000};
inline constexpr PictureSize kDefaultBodeSize{1600, 1200};

// Writes all the bytes to the open descriptor (which stays open), going on after a signal.
WriteError writeBytes(int fd, std::string_view bytes);

}  // namespace console::render
