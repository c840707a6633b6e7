// The printer file.
#include "console/frontend/printer_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console/frontend/device_fault.h"
#include "console/model/errors.h"

namespace console {
std::string printerPath() {
  const char* path = std::getenv("LPT1");
  return path != nullptr && *path != '\0' ? path : "lpt1.txt";
}

PrinterFile::~PrinterFile() {
  if (fd_ >= 0) ::close(fd_);
}

void PrinterFile::open() {
  if (fd_ >= 0) return;
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) throw FatalError{message::kDeviceUnavailable};
}

void PrinterFile::write(std::string_view bytes) {
  if (fd_ < 0) open();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw deviceFault(errno);
    }
    done += static_cast<std::size_t>(n);
  }
}

void PrinterFile::close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace console
