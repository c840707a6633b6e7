// The printer channel.
#include "console/model/printer.h"

namespace console {

void Printer::ensureOpen() {
  if (open_) return;
  sink_.open();
  open_ = true;
}

void Printer::sendLine() {
  line_ += "\r\n";
  sink_.write(line_);
  line_.clear();
}

void Printer::putText(std::string_view text) {
  ensureOpen();
  for (char ch : text) {
    line_ += ch;
    if (column() == kWidth) sendLine();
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
