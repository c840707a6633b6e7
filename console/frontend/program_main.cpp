// The shared program driver.
#include "console/frontend/program_main.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <string>

#include "console/frontend/curses_terminal.h"
#include "console/frontend/png_image.h"
#include "console/frontend/printer_file.h"
#include "console/frontend/signals.h"
#include "console/frontend/stream_terminal.h"
#include "console/frontend/window_view.h"
#include "console/model/exit_status.h"
#include "console/model/printable_argument.h"
#include "console/model/run_reports.h"

#ifndef RFCALC_VERSION
#define RFCALC_VERSION "unknown"
#endif

namespace console {
namespace {

void printUsage(const ProgramInfo& info) {
  std::printf("Usage: %s [--help | --version]\n", info.name);
  if (info.batchUsage != nullptr)
    std::printf("       %s COMMAND [OPTIONS] (see below)\n", info.name);
  std::printf(
      "%s\n"
      "\n"
      "Keys: Enter ends an answer; Backspace, Left, Right, Home, End, Delete and Esc edit it.\n"
      "      Ctrl-C is Ctrl-Break: it ends the program. Ctrl-P is the print-screen key.\n"
      "Printer: appended to the file named by LPT1, or lpt1.txt in the current folder.\n"
      "%s"
      "Scripts: with stdin or stdout not a terminal, the program reads one line per answer\n"
      "      or key press and writes the screen as plain text (\\f for a clear screen);\n"
      "      a line holding only Ctrl-P is the print-screen key; end of input is Ctrl-Break.\n"
      "Exit status: 0 when the program ends itself, 1 after a fatal error, 130 after\n"
      "      Ctrl-Break or the end of input, 129 after SIGHUP, 143 after SIGTERM, 141 when\n"
      "      the output pipe is closed, 2 for a bad argument.\n",
      info.summary,
      info.chartPictures
          ? "Print screen: the text screen goes to the printer; a chart is saved as a PNG and an\n"
            "      SVG beside the printer file (lpt1-001.png and lpt1-001.svg, ...).\n"
          : "Print screen: the text screen goes to the printer.\n");
  if (info.batchUsage != nullptr) std::printf("\n%s", info.batchUsage);
}

// A closed stdin, stdout or stderr gets /dev/null, read-only, in its place: otherwise the next
// descriptor opened (the signal pipe, the printer) would take its number. A closed stdin then
// reads as the end of input; writes to a closed stdout or stderr fail (EBADF) as a failed write.
void fillClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", O_RDONLY);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

// Writes the usage or version text; a stdout that cannot take it is an error (status 1) like
// any failed output, a closed pipe ends quietly (141).
int finishStandardOutput(const ProgramInfo& info) {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return exit_status::kDone;
  const int error = errno;
  if (error == EPIPE) return exit_status::kClosedPipe;
  std::fprintf(stderr, "%s: standard output: %s\n", info.name, std::strerror(error));
  return exit_status::kFault;
}

CivilDate systemDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return CivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

int runProgram(const ProgramInfo& info, int argc, char** argv, void (*body)(Console&)) {
  fillClosedStandardDescriptors();
  if (argc > 1 && info.isBatchCommand != nullptr && info.isBatchCommand(argv[1])) {
    return info.runBatch(argc, argv);
  }
  if (argc > 1) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
      printUsage(info);
      return finishStandardOutput(info);
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
      std::printf("%s %s\n", info.name, RFCALC_VERSION);
      return finishStandardOutput(info);
    }
    const bool known =
        std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0;
    const char* wrong = known ? argv[2] : argv[1];
    std::fprintf(stderr, "%s: unknown argument '%s' (try --help)\n", info.name,
                 printableArgument(wrong).c_str());
    return exit_status::kUsage;
  }

  signals::install();
  FaultNotes notes;
  const PrinterLocation location = printerLocation();
  PrinterFile printer(location, &notes);
  PngImageSink images(location.path, &notes);
  std::unique_ptr<Terminal> terminal = CursesTerminal::create();
  if (terminal) {
    // Ctrl-C is a key in the terminal front end: a printer that takes nothing looks for it too.
    printer.watchKeys(STDIN_FILENO, [&terminal] { terminal->checkBreak(); });
  } else {
    // Scripts rely on one format: braille whatever the locale, unless the setting names ASCII.
    const char* setting = std::getenv(kGraphicsVariable);
    const auto form = graphics::parseGraphicsForm(setting != nullptr ? setting : "");
    terminal = std::make_unique<StreamTerminal>(
        STDIN_FILENO, STDOUT_FILENO, &notes,
        cellFormOf(form.value_or(graphics::GraphicsForm::Braille)));
  }
  int status = exit_status::kDone;
  std::string internalError;
  {
    Console console(*terminal, printer, &images, systemDate);
    try {
      status = runWithReports(console, body);
    } catch (const std::exception& error) {
      // A fault of the program itself: the terminal is still restored before it is told.
      internalError = error.what();
      status = exit_status::kFault;
    }
    try {
      console.shutdown();
    } catch (const ExitRequest& request) {
      if (status == exit_status::kDone) status = request.status;
    }
  }
  terminal.reset();
  // The terminal is restored: now the file and the reason of each device fault can be read.
  for (const std::string& line : notes.lines())
    std::fprintf(stderr, "%s: %s\n", info.name, line.c_str());
  if (!internalError.empty())
    std::fprintf(stderr, "%s: internal error: %s\n", info.name, internalError.c_str());
  return status;
}

}  // namespace console
