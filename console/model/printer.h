// The printer channel: its own column counter, width 80, CR LF line ends and the automatic line
// end after the 80th character. Opened on first use; every finished line goes to the sink at once,
// in one write, so an interrupted run loses no printed line.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/model/columns.h"

namespace console {

// Where printed bytes go. Faults are thrown as FatalError with the old machine's words.
class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  virtual void open() = 0;
  virtual void write(std::string_view bytes) = 0;
  virtual void close() = 0;
};

class Printer {
 public:
  explicit Printer(PrinterSink& sink) : sink_(sink) {}

  // Printable characters; after the 80th of a line a CR LF is sent at once.
  void putText(std::string_view text);
  void lineEnd();
  // 0-based column of the next character.
  int column() const { return static_cast<int>(line_.size()); }
  // Whole rows, each ended by CR LF, after a CR LF first if the current line is not empty.
  void printRows(std::span<const std::string> rows);
  // Finishes an unfinished line with CR LF and closes the channel; the next item opens it again.
  void close();

 private:
  void ensureOpen();
  void sendLine();

  PrinterSink& sink_;
  std::string line_;
  bool open_ = false;
};

}  // namespace console
