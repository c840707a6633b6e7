// An argument of the command line quoted in a message: control bytes and bytes outside ASCII are
// shown escaped, so that a message can never send escape sequences to the user's terminal.
#pragma once

#include <string>
#include <string_view>

namespace console {

// "\e" for ESC, "\t" and "\n" as written, "\\" for a backslash, "\xHH" for any other byte below
// 32, 127 and every byte from 128 on; printable ASCII as it is.
std::string printableArgument(std::string_view argument);

}  // namespace console
