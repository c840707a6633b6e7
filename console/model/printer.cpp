// The printer channel.
#include "console/model/printer.h"

#include <utility>

namespace console {

void Printer::ensureOpen() {
  if (open_) return;
  sink_.open();
  open_ = true;
}

void Printer::sendLine() {
  // The line is gone once it is sent, also when the sink fails: the run then ends with the
  // printer fault, and the same line must not be sent again when the run finishes the printer.
  std::string line = std::move(line_);
  line_.clear();
  line += "\r\n";
  sink_.write(line);
}

void Printer::putText(std::string_view text) {
  ensureOpen();
  for (char ch : text) {
    line_ += ch;
    if (column() == kColumns) sendLine();
  }
}

void Printer::lineEnd() {
  ensureOpen();
  sendLine();
}

void Printer::printRows(std::span<const std::string> rows) {
  ensureOpen();
  if (!line_.empty()) sendLine();
  for (const std::string& row : rows) {
    line_ = row;
    sendLine();
  }
}

void Printer::close() {
  if (!open_) return;
  if (!line_.empty()) sendLine();
  open_ = false;
  sink_.close();
}

}  // namespace console
