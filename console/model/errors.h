// The three ways a program run can end early. They are thrown by the helpers and the devices and
// caught once, in the program driver, which writes the matching report and sets the exit status.
#pragma once

#include <string>

namespace console {

// An arithmetic or device error: ends the program through the fatal error report (status 1).
struct FatalError {
  std::string message;  // in the old machine's words, e.g. "Overflow"
};

// Ctrl-Break, Ctrl-C or the end of input: ends the program through the break report (status 130).
struct BreakRequest {};

// Ends the program at once with this status and no report (a signal, a closed output pipe).
struct ExitRequest {
  int status;
};

namespace message {
inline constexpr const char* kDivisionByZero = "Division by zero";
inline constexpr const char* kOverflow = "Overflow";
inline constexpr const char* kIllegalFunctionCall = "Illegal function call";
inline constexpr const char* kDeviceUnavailable = "Device unavailable";
inline constexpr const char* kOutOfPaper = "Out of paper";
inline constexpr const char* kDeviceIoError = "Device I/O error";
}  // namespace message

}  // namespace console
