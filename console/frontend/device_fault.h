// Printer faults in the old machine's words, from the errno of a failed open or write, and the
// notes that name the file and the system's reason on stderr once the terminal is restored.
#pragma once

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console/model/errors.h"

namespace console {

// A full disk (ENOSPC, EDQUOT) is "Out of paper", EIO "Device I/O error", anything else
// "Device unavailable".
inline FatalError deviceFault(int error) {
  if (error == ENOSPC || error == EDQUOT) return FatalError{message::kOutOfPaper};
  if (error == EIO) return FatalError{message::kDeviceIoError};
  return FatalError{message::kDeviceUnavailable};
}

// The lines the program driver writes on stderr after the run, one per fault, each after the
// program's name: "printer file /nonexistent/x: No such file or directory". The screen report
// says what failed in the old machine's words; these say which file and why.
class FaultNotes {
 public:
  void add(std::string line) { lines_.push_back(std::move(line)); }
  // "<subject>: <the system's text for error>".
  void add(std::string_view subject, int error) {
    add(std::string(subject) + ": " + std::strerror(error));
  }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// The fault of a failed call on a device, noted (when notes are kept) under its subject.
inline FatalError deviceFault(int error, FaultNotes* notes, std::string_view subject) {
  if (notes != nullptr) notes->add(subject, error);
  return deviceFault(error);
}

}  // namespace console
