// Printer faults in the old machine's words, from the errno of a failed open or write.
#pragma once

#include <cerrno>

#include "console/model/errors.h"

namespace console {

// A full disk (ENOSPC, EDQUOT) is "Out of paper", EIO "Device I/O error", anything else
// "Device unavailable".
inline FatalError deviceFault(int error) {
  if (error == ENOSPC || error == EDQUOT) return FatalError{message::kOutOfPaper};
  if (error == EIO) return FatalError{message::kDeviceIoError};
  return FatalError{message::kDeviceUnavailable};
}

}  // namespace console
