// The picture options of the batch commands: --image FILE, its format from the extension, and
// --size WxH (pixels for PNG and SVG, points for PDF). The command's table still goes to stdout.
#pragma once

#include <memory>
#include <string>

#include "console/render/picture.h"

namespace CLI {
class App;
}  // namespace CLI

namespace console::io {
class StagedFile;
}  // namespace console::io

namespace console::batch {

struct PictureOptions {
  std::string image;        // empty: no picture
  bool imageGiven = false;  // --image was given, also as an empty name
  std::string sizeText;     // empty: the default size
  render::Format format = render::Format::Png;
  render::PictureSize size;
};

// Adds --image and --size (which needs --image) to a command; `what` names the picture in the help.
void addPictureOptions(CLI::App& command, PictureOptions& options, const std::string& what,
                       render::PictureSize defaultSize);

// Checks the name (not empty), the extension and the size (BadInput, status 2) and sets format and
// size.
void checkPictureOptions(PictureOptions& options, render::PictureSize defaultSize);

// The picture file. The name is looked at before the command computes anything: one that holds a
// folder, FIFO, device or socket, or a folder that takes no new file, ends the command
// (FatalError, status 1, naming the file and the reason). The picture is written to a temporary
// file beside the name and renamed over it only when whole, a symbolic link replaced as a name;
// on a fault, or a signal that ends the command, only the temporary file is removed, so that the
// file that had the name stays as it was.
class PictureFile {
 public:
  explicit PictureFile(const PictureOptions& options);
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;
  ~PictureFile();
  bool wanted() const { return file_ != nullptr; }
  // The temporary file for the picture's writer.
  int fd() const;
  // After the picture is written to fd(): a failure throws as above; otherwise the picture is
  // flushed to the disk and takes its name.
  void finish(const render::WriteError& written);

 private:
  [[noreturn]] void fail(const std::string& reason);

  std::string path_;
  std::unique_ptr<io::StagedFile> file_;
};

}  // namespace console::batch
