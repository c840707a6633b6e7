// The printer file's open rules: a file appended to and created when missing, opened without ever
// waiting (a FIFO with no reader fails at once, ENXIO) and never as a controlling terminal. A name
// the user gave is followed as given; the program's own default name is not followed through a
// symbolic link (ELOOP), which anyone who may write to the folder could have planted there.
#pragma once

#include <string>

namespace console::io {

enum class Links { Follow, Refuse };

// The descriptor, non-blocking and closed on exec; -1 with errno set when it cannot be opened.
int openAppended(const std::string& path, Links links);

}  // namespace console::io
