// The runner of a batch command in a child process of its own: what reaches stdout and stderr,
// and the exit status, for every way out.
#include "console/batch/run_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

#include "console/batch/number_option.h"
#include "console/model/errors.h"

namespace console::batch {
namespace {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

// A program "calc" with one command "scale --x NUMBER [--fail]": prints 2x, or raises the
// fatal error of a formula.
int scaleProgram(std::vector<std::string> args) {
  CLI::App app{"test program", "calc"};
  app.require_subcommand(1);
  CLI::App* scale = app.add_subcommand("scale", "twice a number");
  float x = 0;
  bool fail = false;
  addNumber(*scale, "--x", x, "the number");
  scale->add_flag("--fail", fail, "end with an overflow");
  args.insert(args.begin(), "calc");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  return runCommand(app, static_cast<int>(argv.size()), argv.data(), [&](Output& out) {
    if (fail) throw FatalError{message::kOverflow};
    out.write(std::to_string(2 * x) + "\n");
  });
}

// Runs the program in a child whose stdout is a pipe read here, or the given descriptor.
Outcome run(const std::vector<std::string>& args, int stdoutFd = -1) {
  int out[2];
  int err[2];
  EXPECT_EQ(::pipe(out), 0);
  EXPECT_EQ(::pipe(err), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(stdoutFd >= 0 ? stdoutFd : out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    ::close(out[0]);
    ::close(err[0]);
    std::fflush(stdout);
    ::_exit(scaleProgram(args));
  }
  ::close(out[1]);
  ::close(err[1]);
  Outcome outcome;
  outcome.out = readAll(out[0]);
  outcome.err = readAll(err[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  return outcome;
}

TEST(RunCommand, EveryWayOut) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* err;
  };
  const Case cases[] = {
      {{"scale", "--x", "&H10"}, 0, "32.000000\n", ""},
      {{"scale", "--x=1D1"}, 0, "20.000000\n", ""},
      {{"scale", "--x", "-1E-1"}, 0, "-0.200000\n", ""},
      {{"scale", "--x", "abc"}, 2, "", "calc scale: --x: 'abc' is not a number\n"},
      {{"scale"}, 2, "", "calc: --x is required (try --help)\n"},
      {{"scale", "--x", "1", "--y\x1b"},
       2,
       "",
       "calc: The following argument was not expected: --y\\e (try --help)\n"},
      {{"scale", "--x", "1", "--fail"}, 1, "", "calc scale: Overflow\n"},
  };
  for (const Case& c : cases) {
    const Outcome o = run(c.args);
    EXPECT_EQ(o.status, c.status) << c.args.front();
    EXPECT_EQ(o.out, c.out);
    EXPECT_EQ(o.err, c.err);
  }
}

TEST(RunCommand, HelpGoesToStdout) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, std::vector<std::string>{"scale", "--help"}}) {
    const Outcome o = run(args);
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.out.find("Usage: calc"), std::string::npos) << o.out;
    EXPECT_EQ(o.err, "");
  }
  EXPECT_NE(run({"scale", "--help"}).out.find("--x NUMBER REQUIRED"), std::string::npos);
}

TEST(RunCommand, OutputFaults) {
  // A closed pipe ends quietly, as a process ended by SIGPIPE would.
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  ::close(pipeFds[0]);
  const Outcome closed = run({"scale", "--x", "1"}, pipeFds[1]);
  ::close(pipeFds[1]);
  EXPECT_EQ(closed.status, 141);
  EXPECT_EQ(closed.err, "");

  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  const Outcome noSpace = run({"scale", "--x", "1"}, full);
  ::close(full);
  EXPECT_EQ(noSpace.status, 1);
  EXPECT_EQ(noSpace.err, "calc scale: cannot write the output: No space left on device\n");
}

}  // namespace
}  // namespace console::batch
