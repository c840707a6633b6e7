// The shared program driver.
#include "console/frontend/program_main.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "console/frontend/curses_terminal.h"
#include "console/frontend/png_image.h"
#include "console/frontend/printer_file.h"
#include "console/frontend/signals.h"
#include "console/frontend/stream_terminal.h"
#include "console/frontend/window_view.h"
#include "console/model/printable_argument.h"

#ifndef RFCALC_VERSION
#define RFCALC_VERSION "unknown"
#endif

namespace console {
namespace {

void printUsage(const ProgramInfo& info) {
  std::printf(
      "Usage: %s [--help | --version]\n"
      "%s\n"
      "\n"
      "Keys: Enter ends an answer; Backspace, Left, Right, Home, End, Delete and Esc edit it.\n"
      "      Ctrl-C is Ctrl-Break: it ends the program. Ctrl-P is the print-screen key.\n"
      "Printer: appended to the file named by LPT1, or lpt1.txt in the current folder.\n"
      "Print screen: the text screen goes to the printer; a chart is saved as a PNG beside\n"
      "      the printer file (lpt1-001.png, lpt1-002.png, ...).\n"
      "Scripts: with stdin or stdout not a terminal, the program reads one line per answer\n"
      "      or key press and writes the screen as plain text (\\f for a clear screen);\n"
      "      a line holding only Ctrl-P is the print-screen key; end of input is Ctrl-Break.\n"
      "Exit status: 0 when the program ends itself, 1 after a fatal error, 130 after\n"
      "      Ctrl-Break or the end of input, 129 after SIGHUP, 143 after SIGTERM, 141 when\n"
      "      the output pipe is closed, 2 for a bad argument.\n",
      info.name, info.summary);
  if (info.batchUsage != nullptr) std::printf("\n%s", info.batchUsage);
}

std::unique_ptr<Terminal> makeTerminal() {
  if (auto terminal = CursesTerminal::create()) return terminal;
  // Scripts rely on one format: braille whatever the locale, unless the setting names ASCII.
  const char* setting = std::getenv(kGraphicsVariable);
  const auto form = graphics::parseGraphicsForm(setting != nullptr ? setting : "");
  return std::make_unique<StreamTerminal>(
      STDIN_FILENO, STDOUT_FILENO, cellFormOf(form.value_or(graphics::GraphicsForm::Braille)));
}

int runReports(Console& console, void (*body)(Console&)) {
  try {
    try {
      body(console);
      return 0;
    } catch (const FatalError& error) {
      console.fatalReport(error);
      return 1;
    } catch (const BreakRequest&) {
      console.breakReport();
      return 130;
    }
  } catch (const ExitRequest& request) {
    return request.status;
  } catch (const FatalError&) {
    return 1;  // a fault while reporting: the report itself could not be finished
  }
}

}  // namespace

int runProgram(const ProgramInfo& info, int argc, char** argv, void (*body)(Console&)) {
  if (argc > 1 && info.isBatchCommand != nullptr && info.isBatchCommand(argv[1]))
    return info.runBatch(argc, argv);
  if (argc > 1) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
      printUsage(info);
      return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
      std::printf("%s %s\n", info.name, RFCALC_VERSION);
      return 0;
    }
    const bool known =
        std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0;
    const char* wrong = known ? argv[2] : argv[1];
    std::fprintf(stderr, "%s: unknown argument '%s' (try --help)\n", info.name,
                 printableArgument(wrong).c_str());
    return 2;
  }

  signals::install();
  const std::string path = printerPath();
  PrinterFile printer(path);
  PngImageSink images(path);
  std::unique_ptr<Terminal> terminal = makeTerminal();
  int status = 0;
  std::string internalError;
  {
    Console console(*terminal, printer, &images);
    try {
      status = runReports(console, body);
    } catch (const std::exception& error) {
      // A fault of the program itself: the terminal is still restored before it is told.
      internalError = error.what();
      status = 1;
    }
    try {
      console.shutdown();
    } catch (const ExitRequest& request) {
      if (status == 0) status = request.status;
    }
  }
  if (!internalError.empty())
    std::fprintf(stderr, "%s: internal error: %s\n", info.name, internalError.c_str());
  return status;
}

}  // namespace console
