// Test doubles: a terminal fed from a script of input lines that records what the screen
// receives (as the stream front end writes it), and a printer that keeps its bytes in memory.
#pragma once

#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "console/model/cell_render.h"
#include "console/model/console.h"
#include "console/model/errors.h"
#include "console/model/keys.h"
#include "console/model/printer.h"
#include "console/model/terminal.h"

namespace console::testing {

class ScriptedTerminal final : public Terminal {
 public:
  ScriptedTerminal() = default;
  ScriptedTerminal(std::initializer_list<std::string> lines) : lines_(lines) {}

  void addLine(std::string line) { lines_.push_back(std::move(line)); }
  void addLines(std::initializer_list<std::string> lines) {
    lines_.insert(lines_.end(), lines.begin(), lines.end());
  }
  // Everything written to the text screen: "\n" for each line end, "\f" for each clear.
  const std::string& transcript() const { return transcript_; }
  void clearTranscript() { transcript_.clear(); }
  std::size_t linesLeft() const { return lines_.size(); }
  int keyWaits() const { return keyWaits_; }
  // Makes checkBreak() throw once the given number of calls have passed.
  void breakAfterChecks(int checks) { breakAfter_ = checks; }

  void attach(const Display& display, TerminalHost& host) override {
    display_ = &display;
    host_ = &host;
  }
  void modeSwitched(ScreenMode mode) override {
    if (graphics_ && mode == ScreenMode::Text) transcript_ += '\f';
    graphics_ = mode == ScreenMode::Graphics;
  }
  std::string readLine() override { return next(); }
  // A key is the first character of its line (an empty line is Enter), as the stream front end
  // takes it.
  std::string waitKey() override {
    ++keyWaits_;
    const std::string line = next();
    return line.empty() ? std::string("\r") : line.substr(0, 1);
  }
  std::string pollKey() override { return {}; }
  void checkBreak() override {
    if (breakAfter_ && (*breakAfter_)-- <= 0) throw BreakRequest{};
  }
  void discardTypeahead() override {}
  void flush() override {}
  void shutdown() override {}

  void charWritten(unsigned char ch, bool) override {
    if (graphics_) return;
    if (ch >= 32 && ch < 127) {
      transcript_ += static_cast<char>(ch);
    } else {
      transcript_ += characterUtf8(ch);
    }
  }
  void lineEnded(bool) override {
    if (!graphics_) transcript_ += '\n';
  }
  void screenCleared() override {
    if (!graphics_) transcript_ += '\f';
  }

 private:
  std::string next() {
    for (;;) {
      if (lines_.empty()) throw BreakRequest{};
      std::string line = lines_.front();
      lines_.pop_front();
      if (keys::isKey(line, keys::kCtrlP)) {
        host_->printScreen(*display_);
        continue;
      }
      return line;
    }
  }

  std::deque<std::string> lines_;
  std::string transcript_;
  const Display* display_ = nullptr;
  TerminalHost* host_ = nullptr;
  bool graphics_ = false;
  int keyWaits_ = 0;
  std::optional<int> breakAfter_;
};

class MemoryPrinter final : public PrinterSink {
 public:
  void open() override {
    if (failOpen) throw FatalError{message::kDeviceUnavailable};
    ++opens;
  }
  void write(std::string_view bytes) override {
    if (failWrites > 0) {
      --failWrites;
      throw FatalError{message::kDeviceUnavailable};
    }
    writes.emplace_back(bytes);
    text += bytes;
  }
  void close() override { ++closes; }

  bool failOpen = false;
  int failWrites = 0;  // this many writes fail before they succeed again
  int opens = 0;
  int closes = 0;
  std::string text;
  std::vector<std::string> writes;
};

// A screen row as text with trailing blanks dropped.
inline std::string screenRow(const Console& console, int row) {
  std::string text = console.display().text.rowText(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The whole 25-row screen, rows joined by "\n", trailing blanks and trailing empty rows dropped.
inline std::string screenText(const Console& console) {
  std::string text;
  for (int row = 1; row <= kRows; ++row) text += screenRow(console, row) + "\n";
  while (text.size() >= 2 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n') {
    text.pop_back();
  }
  return text;
}

}  // namespace console::testing
