// A named file written beside its name and given the name only when it is whole. The bytes go to
// a new temporary file in the same folder (".NAME.XXXXXX"), which is flushed to the disk and then
// renamed over the name, or linked to the first free name of a numbered series. A file that never
// gets its name is removed again, and only it: whatever held the name before is never truncated or
// deleted by a run that fails. The bytes come either from write() or from a writer given fd().
#pragma once

#include <sys/types.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace console::io {

// What went wrong: the errno of the call that failed (-1 when no call set one) and its text.
struct Fault {
  int error = 0;
  std::string reason;
  explicit operator bool() const { return error != 0; }
};

// The fault of a name that holds neither a regular file nor a symbolic link.
inline constexpr std::string_view kNotRegular = "not a regular file";

// Whether a finished file may be renamed over path, looked at without following a symbolic link:
// nothing there, a regular file or a symbolic link (replaced itself, whatever it points to, as mv
// does) may be replaced; a folder, FIFO, device or socket is refused (kNotRegular), and so is a
// name that cannot be examined (the reason of lstat). Nothing is opened, so a FIFO cannot block.
Fault checkReplaceable(const std::string& path);

// What became of linking a set of complete files to numbered names.
struct Numbered {
  int number = 0;    // the number the files now have; 0 when none
  Fault fault;       // EEXIST when every number up to the last was taken
  std::string name;  // the name whose link failed with the fault
};

class StagedFile;

// Gives the complete files the names nameOf(number, i) (i the file's place in files) for the first
// number from 1 to last at which link(2) succeeds for every one of them, then removes their
// temporary names. link(2) never replaces a name, so a name another program takes meanwhile is
// passed over, and no name is held before its file is whole; a name linked for a number that then
// fails for another file is removed again while it still is that file. A number for which usable,
// when given, says false is passed over (a name beside the files that must be free as well).
Numbered linkFirstFree(std::span<StagedFile* const> files,
                       const std::function<std::string(int number, std::size_t file)>& nameOf,
                       int last, const std::function<bool(int number)>& usable = {});

class StagedFile {
 public:
  // Whether SIGINT, SIGTERM and SIGHUP, where they are left at their default action, remove the
  // temporary file before they end the process. For a process without handlers of its own (the
  // batch commands); one with handlers ends through its own way out, where the destructor runs.
  enum class OnSignal { Leave, Remove };

  // Creates the temporary file beside path, with the permissions of the regular file path holds,
  // else mode 0666 less the umask; fault() tells why not.
  explicit StagedFile(const std::string& path, OnSignal onSignal = OnSignal::Leave);
  // Removes the temporary file unless it got its name.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Why the temporary file could not be created; empty when it was.
  const Fault& fault() const { return fault_; }
  // The temporary file for a writer of its own, -1 when it was not created or is complete.
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  const std::string& temporaryPath() const { return temporary_; }

  // Writes all of bytes (an interrupted write goes on).
  Fault write(std::string_view bytes);
  // Flushes the file to the disk and closes it; after this only replace() and the numbered links
  // remain.
  Fault complete();
  // Completes the file and renames it over path. On a fault the temporary file is removed by the
  // destructor and path is left as it was.
  Fault replace();

 private:
  friend Numbered linkFirstFree(std::span<StagedFile* const> files,
                                const std::function<std::string(int, std::size_t)>& nameOf,
                                int last, const std::function<bool(int)>& usable);
  // Whether name is this file (a link made to it), by device and inode.
  bool isNamed(const std::string& name) const;
  // Removes the temporary name (the file lives on under the names linked to it).
  void dropTemporaryName();

  std::string path_;
  std::string temporary_;
  Fault fault_;
  int fd_ = -1;
  int signalSlot_ = -1;  // the entry in the list of files a signal removes
  bool complete_ = false;
  bool named_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

}  // namespace console::io
