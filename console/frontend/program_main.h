// The driver both programs share: arguments, the choice of front end, the printer file, and the
// one place where fatal errors, breaks and signals end a run with their report and exit status.
#pragma once

#include "console/model/console.h"

namespace console {

struct ProgramInfo {
  const char* name;     // "mixchart"
  const char* summary;  // one line: what the program does
  // The batch commands: whether a first argument names one, the lines --help lists them with,
  // and the entry that runs one (argv[1] is the command) and returns the exit status. Null for
  // a program without batch commands.
  bool (*isBatchCommand)(const char* argument) = nullptr;
  const char* batchUsage = nullptr;
  int (*runBatch)(int argc, char** argv) = nullptr;
  // Whether the program has charts, which the print-screen key saves as pictures too.
  bool chartPictures = true;
};

// Runs body on a console over the front end that fits stdin and stdout. Returns the exit status:
// 0 when body returns, 1 after a fatal error report, 130 after a break, 129/143 after SIGHUP or
// SIGTERM, 141 when stdout is a closed pipe, 2 for a bad argument.
int runProgram(const ProgramInfo& info, int argc, char** argv, void (*body)(Console&));

}  // namespace console
