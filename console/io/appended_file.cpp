// Opening a file to append to.
#include "console/io/appended_file.h"

#include <fcntl.h>

namespace console::io {

int openAppended(const std::string& path, Links links) {
  int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (links == Links::Refuse) flags |= O_NOFOLLOW;
  return ::open(path.c_str(), flags, 0644);
}

}  // namespace console::io
