// What the two screen-loop fuzz targets share: the input cut into script lines as the stream front
// end would pass them, and one whole program run on a fresh console over the scripted terminal and
// a memory printer, ended the way the program driver ends it (reports included), but never by
// leaving the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/model/console.h"
#include "console/model/errors.h"
#include "console/model/keys.h"
#include "console/model/run_reports.h"
#include "console/testing/console_fixture.h"
#include "fuzz/fuzz_check.h"

namespace fuzz {

struct Limits {
  std::size_t lines = 40;        // script lines taken from one input
  std::size_t lineLength = 200;  // characters kept of each line
  int breakChecks = 4000;        // Ctrl-Break comes after this many checks: bounds loops and sweeps
};

// One line per "\n"; a CR before the LF is dropped; a byte outside printable ASCII becomes a
// blank, except that a line holding only Ctrl-P stays the print-screen key.
inline std::vector<std::string> scriptLines(const std::uint8_t* data, std::size_t size,
                                            const Limits& limits) {
  std::vector<std::string> lines;
  std::string line;
  const auto finish = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > limits.lineLength) line.resize(limits.lineLength);
    if (!console::keys::isKey(line, console::keys::kCtrlP)) {
      for (char& c : line) {
        if (c < 0x20 || c > 0x7E) c = ' ';
      }
    }
    lines.push_back(line);
    line.clear();
  };
  for (std::size_t i = 0; i < size && lines.size() < limits.lines; ++i) {
    if (data[i] == '\n') {
      finish();
    } else {
      line += static_cast<char>(data[i]);
    }
  }
  if (!line.empty() && lines.size() < limits.lines) finish();
  return lines;
}

// Counts the charts saved by the print-screen key.
class CountingImages final : public console::ImageSink {
 public:
  void saveGraphics(const console::GraphicsScreen&) override { ++saved; }
  int saved = 0;
};

// Every printed line ends in CR LF once the run is over: nothing half-written, no bare LF or CR.
inline void checkPrinterText(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') require(i > 0 && text[i - 1] == '\r', "printer: LF only after CR");
    if (text[i] == '\r') require(i + 1 < text.size() && text[i + 1] == '\n', "printer: CR LF");
  }
  require(text.empty() || text.back() == '\n', "printer: the last line is finished");
}

// Runs body as the program driver does (the same reports policy), and shuts the console down at
// the end. Returns the exit status the driver would give.
inline int runProgram(const std::uint8_t* data, std::size_t size, void (*body)(console::Console&),
                      const Limits& limits = {}) {
  CountingImages images;
  console::testing::ConsoleFixture fixture({}, &images);
  for (std::string& line : scriptLines(data, size, limits))
    fixture.terminal.addLine(std::move(line));
  fixture.terminal.breakAfterChecks(limits.breakChecks);
  const int status = console::runWithReports(fixture.console, body);
  fixture.console.shutdown();
  checkPrinterText(fixture.printed());
  return status;
}

}  // namespace fuzz
