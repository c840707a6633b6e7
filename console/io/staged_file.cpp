// The temporary file beside its name: created exclusively under a random name, written, flushed
// and closed, then renamed over the name or linked to numbered names.
#include "console/io/staged_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

#include "console/io/removal_on_signal.h"

namespace console::io {
namespace {

constexpr int kNameTries = 100;
constexpr std::size_t kRandomLetters = 6;
// Room for the dot, the separator and the random letters within a file name's 255 bytes.
constexpr std::size_t kLongestBase = 200;

Fault systemFault(int error) {
  return Fault{error, std::strerror(error)};
}

// The folder part of a path with its slash ("out/", "/", or "" for the current folder), and the
// last part.
std::pair<std::string, std::string> splitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Letters that make a temporary name unlikely to be taken; the clock and the process stand in
// when the system has no random bytes to give.
std::string randomLetters() {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[kRandomLetters] = {};
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    auto mix = static_cast<unsigned long long>(
                   std::chrono::steady_clock::now().time_since_epoch().count()) ^
               (static_cast<unsigned long long>(::getpid()) << 32);
    for (unsigned char& byte : bytes) {
      mix = mix * 6364136223846793005ULL + 1442695040888963407ULL;
      byte = static_cast<unsigned char>(mix >> 56);
    }
  }
  std::string letters;
  for (unsigned char byte : bytes) letters += kLetters[byte % (sizeof kLetters - 1)];
  return letters;
}

// The folder of the file named by path, to make a new name in it last on the disk.
void syncFolder(const std::string& path) {
  std::string folder = splitPath(path).first;
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // a folder that cannot be synced (some file systems) still holds the name
  ::close(fd);
}

}  // namespace

Fault checkReplaceable(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return {};  // a missing folder shows when the file is created
    return systemFault(errno);
  }
  if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) return {};
  return Fault{-1, std::string(kNotRegular)};
}

StagedFile::StagedFile(const std::string& path, OnSignal onSignal) : path_(path) {
  const auto [folder, base] = splitPath(path);
  const std::string stem = folder + "." + base.substr(0, kLongestBase) + ".";
  std::optional<SignalsHeld> held;
  if (onSignal == OnSignal::Remove) held.emplace();
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    temporary_ = stem + randomLetters();
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    fault_ = systemFault(errno);
    temporary_.clear();
    return;
  }
  if (held) signalSlot_ = removeOnSignal(temporary_.c_str());
  // A file that replaces another keeps the permissions the old one had (a private file stays
  // private), as writing it in place did.
  struct stat replaced {};
  if (::lstat(path.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode)) {
    ::fchmod(fd_, replaced.st_mode & 0777);
  }
}

StagedFile::~StagedFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!named_ && !temporary_.empty()) {
    SignalsHeld held;
    ::unlink(temporary_.c_str());
    keepOnSignal(signalSlot_);
  }
}

Fault StagedFile::write(std::string_view bytes) {
  if (fd_ < 0) return fault_ ? fault_ : systemFault(EBADF);
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return systemFault(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

Fault StagedFile::complete() {
  if (complete_) return {};
  if (fd_ < 0) return fault_ ? fault_ : systemFault(EBADF);
  struct stat info {};
  Fault fault;
  if (::fsync(fd_) != 0 || ::fstat(fd_, &info) != 0) fault = systemFault(errno);
  const int closed = ::close(fd_);
  if (closed != 0 && !fault) fault = systemFault(errno);
  fd_ = -1;
  if (fault) return fault;
  device_ = info.st_dev;
  inode_ = info.st_ino;
  complete_ = true;
  return {};
}

Fault StagedFile::replace() {
  if (Fault fault = complete()) return fault;
  {
    SignalsHeld held;
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) return systemFault(errno);
    named_ = true;
    keepOnSignal(signalSlot_);
  }
  syncFolder(path_);
  return {};
}

bool StagedFile::isNamed(const std::string& name) const {
  struct stat info {};
  return ::lstat(name.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_;
}

void StagedFile::dropTemporaryName() {
  SignalsHeld held;
  ::unlink(temporary_.c_str());
  named_ = true;
  keepOnSignal(signalSlot_);
}

Numbered linkFirstFree(std::span<StagedFile* const> files,
                       const std::function<std::string(int, std::size_t)>& nameOf, int last,
                       const std::function<bool(int)>& usable) {
  for (StagedFile* file : files) {
    if (Fault fault = file->complete()) return Numbered{0, fault, file->path()};
  }
  for (int number = 1; number <= last; ++number) {
    if (usable && !usable(number)) continue;
    std::size_t linked = 0;
    Fault fault;
    std::string failed;
    for (; linked < files.size(); ++linked) {
      const std::string name = nameOf(number, linked);
      if (::link(files[linked]->temporaryPath().c_str(), name.c_str()) != 0) {
        fault = systemFault(errno);
        failed = name;
        break;
      }
    }
    if (linked == files.size()) {
      for (StagedFile* file : files) file->dropTemporaryName();
      syncFolder(nameOf(number, 0));
      return Numbered{number, {}, {}};
    }
    // Give back what this number got, but only names that still are our files.
    for (std::size_t i = 0; i < linked; ++i) {
      const std::string name = nameOf(number, i);
      if (files[i]->isNamed(name)) ::unlink(name.c_str());
    }
    if (fault.error != EEXIST) return Numbered{0, fault, failed};
  }
  return Numbered{0, systemFault(EEXIST), {}};
}

}  // namespace console::io
