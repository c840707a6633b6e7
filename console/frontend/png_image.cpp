// Saving the graphics screen as a PNG through libpng's simplified writing interface, and beside it
// the same screen as an SVG picture. The files are created exclusively, so an existing image is
// never overwritten and the first number free for both names wins.
#include "console/frontend/png_image.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "console/frontend/device_fault.h"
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

// Writes the image to a newly created file; returns 0, the errno of the failure or -1.
int writePng(FILE* file, const std::vector<png_byte>& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = kImageWidth;
  png.height = kImageHeight;
  png.format = PNG_FORMAT_GRAY;
  errno = 0;
  const int written = png_image_write_to_stdio(&png, file, 0, image.data(), kImageWidth, nullptr);
  // A failure inside libpng without an errno counts as the printer being unavailable.
  int error = written != 0 ? 0 : (errno != 0 ? errno : -1);
  png_image_free(&png);
  if (error == 0 && (std::fflush(file) != 0 || std::ferror(file) != 0)) error = errno;
  return error;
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
  const std::vector<png_byte> image = pixels(screen);
  for (int number = 1; number <= kMaxNumber; ++number) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%03d", number);
    const std::string path = prefix + suffix + ".png";
    const std::string svgPath = prefix + suffix + ".svg";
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
    // Both names must be free: the PNG is created first, and given up again when the SVG's name
    // is taken.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      throw fault(errno, path);
    }
    const int svg = ::open(svgPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (svg < 0) {
      const int error = errno;
      ::close(fd);
      ::unlink(path.c_str());
      if (error == EEXIST) continue;
      throw fault(error, svgPath);
    }
    // No half-written image is left behind: on any failure both files go.
    const auto discard = [&] {
      ::unlink(path.c_str());
      ::unlink(svgPath.c_str());
    };
    FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
      const int error = errno;
      ::close(fd);
      ::close(svg);
      discard();
      throw fault(error, path);
    }
    int error = writePng(file, image);
    if (std::fclose(file) != 0 && error == 0) error = errno;
    if (error != 0) {
      ::close(svg);
      discard();
      throw writeFault(error, path, "not written");
    }
    // The SVG is drawn by the picture module; without it the PNG alone is saved, and a note says
    // why the SVG is not there.
    render::PictureLibrary pictures;
    const render::PictureModule* module = pictures.load();
    if (module == nullptr) {
      ::close(svg);
      ::unlink(svgPath.c_str());
      if (notes_ != nullptr)
        notes_->add("print screen image " + svgPath + ": " + pictures.failure());
      return;
    }
    const render::Encoded picture =
        module->chartFile(render::Format::Svg, render::kDefaultChartSize, screen);
    render::WriteError svgError =
        picture ? render::writeBytes(svg, picture.bytes) : render::WriteError{-1, picture.error};
    if (::close(svg) != 0 && !svgError) svgError = {errno, std::strerror(errno)};
    if (svgError) {
      discard();
      throw writeFault(svgError.error, svgPath, svgError.reason);
    }
    return;
  }
  if (notes_ != nullptr)
    notes_->add("print screen images " + prefix + "-NNN.png: all numbers used");
  throw FatalError{message::kDeviceUnavailable};
}

}  // namespace console
