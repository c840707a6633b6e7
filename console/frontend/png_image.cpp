// Saving the graphics screen as a PNG through libpng's simplified writing interface, and beside it
// the same screen as an SVG picture. Both are written whole to temporary files and then linked to
// their numbered names, which never replaces a name: an existing image is never overwritten, and
// the first number free for both names wins, also when two programs print at once.
#include "console/frontend/png_image.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "console/frontend/device_fault.h"
#include "console/io/staged_file.h"
#include "console/model/errors.h"
#include "console/render/picture.h"
#include "console/render/picture_library.h"

namespace console {
namespace {

constexpr int kImageWidth = GraphicsScreen::kWidth;
constexpr int kImageHeight = 2 * GraphicsScreen::kHeight;
constexpr int kMaxNumber = 99999;

// Grey pixels, each dot row twice: 0 (black) for a set dot, 255 (white) for background.
std::vector<png_byte> pixels(const GraphicsScreen& screen) {
  std::vector<png_byte> image(static_cast<std::size_t>(kImageWidth * kImageHeight));
  for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
    for (int x = 0; x < kImageWidth; ++x) {
      const png_byte grey = screen.dot(x, y) ? 0 : 255;
      image[static_cast<std::size_t>((2 * y) * kImageWidth + x)] = grey;
      image[static_cast<std::size_t>((2 * y + 1) * kImageWidth + x)] = grey;
    }
  }
  return image;
}

// The image as PNG bytes; empty when libpng cannot make them.
std::string pngBytes(const std::vector<png_byte>& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = kImageWidth;
  png.height = kImageHeight;
  png.format = PNG_FORMAT_GRAY;
  png_alloc_size_t size = 0;
  std::string bytes;
  if (png_image_write_get_memory_size(png, size, 0, image.data(), kImageWidth, nullptr) != 0) {
    bytes.resize(size);
    if (png_image_write_to_memory(&png, bytes.data(), &size, 0, image.data(), kImageWidth,
                                  nullptr) == 0) {
      size = 0;
    }
    bytes.resize(size);
  }
  png_image_free(&png);
  return bytes;
}

// "prefix-001.png", "prefix-001.svg", ...
std::string numberedName(const std::string& prefix, int number, const char* extension) {
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "-%03d", number);
  return prefix + suffix + extension;
}

// The first number at which neither name is taken now: the names the images will most likely
// get, for the notes of a fault before they have them. 0 when every number is taken.
int firstFreeNow(const std::string& prefix) {
  struct stat info {};
  for (int number = 1; number <= kMaxNumber; ++number) {
    if (::lstat(numberedName(prefix, number, ".png").c_str(), &info) != 0 &&
        ::lstat(numberedName(prefix, number, ".svg").c_str(), &info) != 0) {
      return number;
    }
  }
  return 0;
}

}  // namespace

std::string PngImageSink::namePrefix() const {
  namespace fs = std::filesystem;
  const fs::path printer(printerPath_);
  struct stat info {};
  // A printer file that does not exist yet will be a regular file: its folder is used too. Only
  // a printer that is not a regular file sends the images to the current folder; a path that
  // cannot be examined (no permission, a name too long) is a fault, not a reason to move.
  bool fileLike = true;
  if (::stat(printerPath_.c_str(), &info) == 0) {
    fileLike = S_ISREG(info.st_mode);
  } else if (errno != ENOENT) {
    throw deviceFault(errno, notes_, "printer file " + printerPath_);
  }
  if (!fileLike || printer.filename().empty()) return "lpt1";
  return (printer.parent_path() / printer.stem()).string();
}

void PngImageSink::saveGraphics(const GraphicsScreen& screen) {
  const std::string prefix = namePrefix();
  const auto allUsed = [this, &prefix] {
    if (notes_ != nullptr)
      notes_->add("print screen images " + prefix + "-NNN.png: all numbers used");
    return FatalError{message::kDeviceUnavailable};
  };
  const int likely = firstFreeNow(prefix);
  if (likely == 0) throw allUsed();
  const std::string pngName = numberedName(prefix, likely, ".png");
  const std::string svgName = numberedName(prefix, likely, ".svg");
  const auto fault = [this](int error, const std::string& file) {
    return deviceFault(error, notes_, "print screen image " + file);
  };
  // A failure with no error number (a negative one) is noted with its reason instead.
  const auto writeFault = [this, &fault](int error, const std::string& file,
                                         const std::string& reason) {
    if (error >= 0) return fault(error, file);
    if (notes_ != nullptr) notes_->add("print screen image " + file + ": " + reason);
    return FatalError{message::kDeviceUnavailable};
  };
  // Both images are written whole beside their names first, and only then linked to the first
  // number free for both: a fault leaves neither, and an image never replaces another.
  io::StagedFile png(pngName);
  if (png.fault()) throw fault(png.fault().error, pngName);
  const std::string bytes = pngBytes(pixels(screen));
  if (bytes.empty()) throw writeFault(-1, pngName, "not written");
  if (const io::Fault written = png.write(bytes)) throw fault(written.error, pngName);
  // The SVG is drawn by the picture module; without it the PNG alone is saved, and a note says
  // why the SVG is not there.
  render::PictureLibrary pictures;
  const render::PictureModule* module = pictures.load();
  std::optional<io::StagedFile> svg;
  if (module == nullptr) {
    if (notes_ != nullptr) notes_->add("print screen image " + svgName + ": " + pictures.failure());
  } else {
    svg.emplace(svgName);
    if (svg->fault()) throw fault(svg->fault().error, svgName);
    const render::Encoded picture =
        module->chartFile(render::Format::Svg, render::kDefaultChartSize, screen);
    if (!picture) throw writeFault(-1, svgName, picture.error);
    if (const io::Fault written = svg->write(picture.bytes)) throw fault(written.error, svgName);
  }
  std::vector<io::StagedFile*> files{&png};
  if (svg) files.push_back(&*svg);
  const io::Numbered linked = io::linkFirstFree(
      files,
      [&prefix](int number, std::size_t file) {
        return numberedName(prefix, number, file == 0 ? ".png" : ".svg");
      },
      kMaxNumber,
      [&prefix, &svg](int number) {
        // A PNG saved alone still takes a number whose SVG name is free, so that it never sits
        // beside another picture's SVG.
        struct stat info {};
        return svg || ::lstat(numberedName(prefix, number, ".svg").c_str(), &info) != 0;
      });
  if (linked.number != 0) return;
  if (linked.fault.error == EEXIST) throw allUsed();
  throw fault(linked.fault.error, linked.name.empty() ? pngName : linked.name);
}

}  // namespace console
