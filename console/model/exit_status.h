// The programs' exit statuses, one name each, for every place that returns or throws one. The
// statuses above 128 are those of a process that a signal would have ended (128 + its number).
#pragma once

namespace console::exit_status {

inline constexpr int kDone = 0;          // the program or command ended itself
inline constexpr int kFault = 1;         // a fatal error report, or output that failed
inline constexpr int kUsage = 2;         // a bad argument or a bad value on the command line
inline constexpr int kHangup = 129;      // SIGHUP, or the terminal went away
inline constexpr int kBreak = 130;       // Ctrl-Break, Ctrl-C, SIGINT or the end of input
inline constexpr int kClosedPipe = 141;  // stdout is a closed pipe, quietly
inline constexpr int kTerminated = 143;  // SIGTERM

}  // namespace console::exit_status
