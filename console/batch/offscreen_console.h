// A console with no terminal and no printer, for a batch command that draws: the program's own
// drawing code runs on it unchanged and leaves its graphics screen (bitmap and display list) to be
// read. It reads nothing: a line entry or a key wait is the end of input (BreakRequest); the
// printer is unavailable.
#pragma once

#include <string>
#include <string_view>

#include "console/model/console.h"
#include "console/model/errors.h"

namespace console::batch {

class OffscreenConsole {
 public:
  OffscreenConsole() = default;
  OffscreenConsole(const OffscreenConsole&) = delete;
  OffscreenConsole& operator=(const OffscreenConsole&) = delete;

  Console& console() { return console_; }
  const Display& display() const { return console_.display(); }

 private:
  class NoTerminal final : public Terminal {
   public:
    void attach(const Display&, TerminalHost&) override {}
    void modeSwitched(ScreenMode) override {}
    std::string readLine() override { throw BreakRequest{}; }
    std::string waitKey() override { throw BreakRequest{}; }
    std::string pollKey() override { return {}; }
    void checkBreak() override {}
    void discardTypeahead() override {}
    void flush() override {}
    void shutdown() override {}
    void charWritten(unsigned char, bool) override {}
    void lineEnded(bool) override {}
    void screenCleared() override {}
  };
  class NoPrinter final : public PrinterSink {
   public:
    void open() override { throw FatalError{message::kDeviceUnavailable}; }
    void write(std::string_view) override { throw FatalError{message::kDeviceUnavailable}; }
    void close() override {}
  };

  NoTerminal terminal_;
  NoPrinter printer_;
  Console console_{terminal_, printer_};
};

}  // namespace console::batch
