#include "console/batch/run_command.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "console/model/errors.h"
#include "console/model/exit_status.h"
#include "console/model/printable_argument.h"

namespace console::batch {
namespace {

constexpr std::size_t kOutputBuffer = 1 << 16;

void report(const std::string& who, std::string_view line) {
  std::fprintf(stderr, "%s: %.*s\n", who.c_str(), static_cast<int>(line.size()), line.data());
}

int writeFault(const std::string& who, const WriteFailed& fault) {
  if (fault.error == EPIPE) return exit_status::kClosedPipe;
  report(who, std::string("cannot write the output: ") + std::strerror(fault.error));
  return exit_status::kFault;
}

// "loopcalc sweep" once a command is chosen, the program's name before.
std::string commandName(const CLI::App& app) {
  const auto chosen = app.get_subcommands();
  if (chosen.empty()) return app.get_name();
  return app.get_name() + " " + chosen.front()->get_name();
}

// CLI11's messages quote the arguments as typed: escape the whole line, which also keeps it one
// line, and point at the help.
std::string parseMessage(const CLI::ParseError& error) {
  std::string message = error.what();
  while (!message.empty() && message.back() == '\n') message.pop_back();
  return printableArgument(message) + " (try --help)";
}

}  // namespace

void Output::write(std::string_view text) {
  if (text.empty()) return;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
    throw WriteFailed{errno != 0 ? errno : EIO};
  }
}

void Output::finish() {
  errno = 0;
  if (std::fflush(file_) != 0 || std::ferror(file_) != 0)
    throw WriteFailed{errno != 0 ? errno : EIO};
}

int runCommand(CLI::App& app, int argc, char** argv, const std::function<void(Output&)>& run) {
  // A closed pipe shows as EPIPE on a write, not as a signal that ends the process mid-line.
  std::signal(SIGPIPE, SIG_IGN);
  // A file that reaches the file size limit shows as EFBIG on a write, not as a signal that ends
  // the process with its picture half written.
  std::signal(SIGXFSZ, SIG_IGN);
  std::setvbuf(stdout, nullptr, _IOFBF, kOutputBuffer);
  Output output(stdout);
  try {
    try {
      app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
      output.write(app.help());
      output.finish();
      return exit_status::kDone;
    } catch (const CLI::CallForAllHelp&) {
      output.write(app.help("", CLI::AppFormatMode::All));
      output.finish();
      return exit_status::kDone;
    } catch (const CLI::ParseError& error) {
      report(app.get_name(), parseMessage(error));
      return exit_status::kUsage;
    }
    run(output);
    output.finish();
    return exit_status::kDone;
  } catch (const BadInput& bad) {
    report(commandName(app), bad.message);
    return exit_status::kUsage;
  } catch (const FatalError& fault) {
    report(commandName(app), fault.message);
    return exit_status::kFault;
  } catch (const WriteFailed& fault) {
    return writeFault(commandName(app), fault);
  }
}

}  // namespace console::batch
