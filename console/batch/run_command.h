// The runner of a batch command: parses the command line with CLI11, runs the command on a
// buffered stdout, and turns every way out into one line on stderr and an exit status:
//   0  done (also --help, which prints the help on stdout);
//   2  a bad command line or a bad value (one line naming the option; nothing on stdout);
//   1  an arithmetic fault deep in a formula (the fatal report's message), or stdout could not
//      be written (the system's reason);
//   141, quietly, when stdout is a closed pipe.
// Every argument quoted in a message is shown through printableArgument.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace CLI {
class App;
}  // namespace CLI

namespace console::batch {

// A value the command refuses: the whole line, which names the option and the reason.
struct BadInput {
  std::string message;
};

// stdout of a command, fully buffered. A write that fails throws, so that a closed pipe ends a
// long command at once.
class Output {
 public:
  explicit Output(std::FILE* file) : file_(file) {}
  void write(std::string_view text);
  // Flushes and checks the stream: the last place a write can fail.
  void finish();

 private:
  std::FILE* file_;
};

// The write fault that Output throws, with errno.
struct WriteFailed {
  int error;
};

// Parses argv with app (argv[0] is the program; argv[1] names the command), then calls run with
// the output. run checks its inputs (throwing BadInput) before it writes anything.
int runCommand(CLI::App& app, int argc, char** argv, const std::function<void(Output&)>& run);

}  // namespace console::batch
