// The batch commands' picture options and their file.
#include "console/batch/picture_options.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>

#include "console/batch/number_option.h"
#include "console/model/errors.h"
#include "console/model/printable_argument.h"

namespace console::batch {

void addPictureOptions(CLI::App& command, PictureOptions& options, const std::string& what,
                       render::PictureSize defaultSize) {
  CLI::Option* image =
      command.add_option("--image", options.image,
                         what + " as a picture; the format from the extension: .svg, .pdf or .png");
  image->type_name("FILE");
  command
      .add_option("--size", options.sizeText,
                  "the picture's size WxH, pixels for PNG and SVG, points for PDF (default " +
                      std::to_string(defaultSize.width) + "x" + std::to_string(defaultSize.height) +
                      "); another shape keeps the picture's aspect, centred")
      ->type_name("WxH")
      ->needs(image);
}

void checkPictureOptions(PictureOptions& options, render::PictureSize defaultSize) {
  if (options.image.empty() && options.sizeText.empty()) return;
  const auto format = render::formatFromPath(options.image);
  if (!format) {
    refuseValue("--image", options.image, "does not end in .svg, .pdf or .png");
  }
  options.format = *format;
  options.size = defaultSize;
  if (!options.sizeText.empty()) {
    const auto size = render::parsePictureSize(options.sizeText);
    if (!size) {
      refuseValue("--size", options.sizeText,
                  "is not WIDTHxHEIGHT with whole sides from 1 to " +
                      std::to_string(render::kMaxPictureSide));
    }
    options.size = *size;
  }
}

PictureFile::PictureFile(const PictureOptions& options) : path_(options.image) {
  if (path_.empty()) return;
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) fail(std::strerror(errno));
}

namespace {

bool isRegular(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

PictureFile::~PictureFile() {
  // Never finished: the command ended with a fault before the picture was drawn.
  if (fd_ < 0) return;
  if (isRegular(fd_)) ::unlink(path_.c_str());
  ::close(fd_);
}

void PictureFile::finish(const render::WriteError& written) {
  const bool regular = isRegular(fd_);
  const int closed = ::close(fd_);
  const int closeError = errno;
  fd_ = -1;
  std::string reason = written.reason;
  if (!written && closed != 0) reason = std::strerror(closeError);
  if (reason.empty()) return;
  if (regular) ::unlink(path_.c_str());  // no half-written picture is left behind
  fail(reason);
}

void PictureFile::fail(const std::string& reason) {
  throw FatalError{"--image: cannot write '" + printableArgument(path_) + "': " + reason};
}

}  // namespace console::batch
