// The printer file.
#include "console/frontend/printer_file.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console/frontend/signals.h"
#include "console/io/appended_file.h"
#include "console/model/errors.h"

namespace console {
namespace {

// After keys that were no break, the keyboard is looked at again only after this pause, so that
// keys the terminal has not taken yet cannot make the wait spin.
constexpr int kKeyPauseMs = 10;

}  // namespace

PrinterLocation printerLocation() {
  const char* path = std::getenv("LPT1");
  if (path != nullptr && *path != '\0') return {path, true};
  return {"lpt1.txt", false};
}

PrinterFile::~PrinterFile() {
  if (fd_ >= 0) ::close(fd_);
}

FatalError PrinterFile::fault(int error) const {
  return deviceFault(error, notes_, "printer file " + location_.path);
}

void PrinterFile::open() {
  if (fd_ >= 0 || givenUp_) return;
  fd_ = io::openAppended(location_.path, location_.named ? io::Links::Follow : io::Links::Refuse);
  if (fd_ >= 0) return;
  const int error = errno;
  if (error == ELOOP && !location_.named) {
    if (notes_ != nullptr) {
      notes_->add("printer file " + location_.path + ": a symbolic link, not followed");
    }
    throw deviceFault(error);
  }
  throw fault(error);
}

void PrinterFile::watchKeys(int keysFd, std::function<void()> checkKeys) {
  keysFd_ = keysFd;
  checkKeys_ = std::move(checkKeys);
}

void PrinterFile::giveUpOnSignal() {
  if (const int status = signals::exitStatus(); status != 0) {
    givenUp_ = true;
    throw ExitRequest{status};
  }
  if (signals::takeInterrupt()) {
    givenUp_ = true;
    throw BreakRequest{};
  }
}

void PrinterFile::waitWritable() {
  for (int keysFd = keysFd_;;) {
    giveUpOnSignal();
    const signals::Wait wait =
        signals::waitReady(fd_, POLLOUT, keysFd, keysFd == keysFd_ ? -1 : kKeyPauseMs);
    switch (wait) {
      case signals::Wait::Ready:
        return;
      case signals::Wait::Failed:
        throw fault(errno);
      case signals::Wait::Keys:
        try {
          checkKeys_();
        } catch (...) {
          givenUp_ = true;
          throw;
        }
        keysFd = -1;
        break;
      case signals::Wait::Timeout:
        keysFd = keysFd_;
        break;
      case signals::Wait::Signal:
        break;
    }
  }
}

void PrinterFile::write(std::string_view bytes) {
  if (givenUp_) return;  // a signal ended a wait on this printer: the run is ending
  if (fd_ < 0) open();
  std::size_t done = 0;
  // Where the line began in a regular file, once a write has taken only part of it.
  off_t lineStart = -1;
  bool contiguous = true;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
      if (done < bytes.size() || lineStart >= 0) {
        // A short write: remember where the line lies, to cut it off if the rest fails.
        const off_t end = ::lseek(fd_, 0, SEEK_CUR);
        if (lineStart < 0) {
          lineStart = end - static_cast<off_t>(done);
        } else if (end != lineStart + static_cast<off_t>(done)) {
          contiguous = false;  // another writer appended between our parts
        }
      }
      continue;
    }
    const int error = errno;
    if (error == EINTR || error == EAGAIN || error == EWOULDBLOCK) {
      waitWritable();
      continue;
    }
    if (done > 0) cutTornLine(done, lineStart, contiguous);
    throw fault(error);
  }
}

void PrinterFile::cutTornLine(std::size_t written, off_t lineStart, bool contiguous) {
  struct stat info {};
  if (!contiguous || lineStart < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return;
  // Only while the file still ends where our part of the line ends: what another writer
  // appended since is never cut away (our torn part then stays before it).
  if (info.st_size == lineStart + static_cast<off_t>(written)) {
    [[maybe_unused]] const int cut = ::ftruncate(fd_, lineStart);
  }
}

void PrinterFile::close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace console
