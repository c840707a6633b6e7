// Writing pictures out: the format's writer, the file, the reasons of failures.
#include "console/render/picture_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/render/picture_page.h"
#include "console/render/svg_writer.h"

namespace console::render {

// Picks the writer for a format and brings failures of opening, writing and closing back as values
// holding errno and its text. The path version opens the file, passes the descriptor to the other
// and closes it.
WriteError systemError(int error) {
  return {error, std::strerror(error)};
}

WriteError writeBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return systemError(errno);
    }
    // A write may take only a part: 4096 bytes of 10000 leave 5904 for the next turn.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

WriteError writePicture(int fd, Format format, const Drawing& drawing) {
  if (format == Format::Svg) return writeSvg(fd, drawing);
  return writePage(fd, format, drawing);
}

WriteError writePictureFile(const std::string& path, Format format, const Drawing& drawing) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return systemError(errno);
  WriteError error = writePicture(fd, format, drawing);
  // Some file systems report a failed write only at close, so its result counts, but an earlier
  // error is kept as the first cause.
  if (::close(fd) != 0 && !error) error = systemError(errno);
  return error;
}

}  // namespace console::render
