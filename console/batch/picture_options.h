// The picture options of the batch commands: --image FILE, its format from the extension, and
// --size WxH (pixels for PNG and SVG, points for PDF). The command's table still goes to stdout.
#pragma once

#include <string>

#include "console/render/picture.h"

namespace CLI {
class App;
}  // namespace CLI

namespace console::batch {

struct PictureOptions {
  std::string image;     // empty: no picture
  std::string sizeText;  // empty: the default size
  render::Format format = render::Format::Png;
  render::PictureSize size;
};

// Adds --image and --size (which needs --image) to a command; `what` names the picture in the help.
void addPictureOptions(CLI::App& command, PictureOptions& options, const std::string& what,
                       render::PictureSize defaultSize);

// Checks the extension and the size (BadInput, status 2) and sets format and size.
void checkPictureOptions(PictureOptions& options, render::PictureSize defaultSize);

// The picture file, created or truncated before the command writes anything, so that a file that
// cannot be written ends the command (FatalError, status 1, naming the file and the reason)
// before its table. A file never finished (the command ended with a fault) is removed again, when
// it is a regular file.
class PictureFile {
 public:
  explicit PictureFile(const PictureOptions& options);
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;
  ~PictureFile();
  bool wanted() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // After the picture is written to fd(): closes the file; a failure removes a regular file and
  // throws as above.
  void finish(const render::WriteError& written);

 private:
  [[noreturn]] void fail(const std::string& reason);

  std::string path_;
  int fd_ = -1;
};

}  // namespace console::batch
