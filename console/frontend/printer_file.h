// The printer as a file: appended to the file named by LPT1, or lpt1.txt in the current folder.
// Every line is written with one write(2) as it is finished.
#pragma once

#include <string>

#include "console/model/printer.h"

namespace console {

// $LPT1 when set and not empty, else "lpt1.txt".
std::string printerPath();

class PrinterFile final : public PrinterSink {
 public:
  explicit PrinterFile(std::string path) : path_(std::move(path)) {}
  ~PrinterFile() override;

  void open() override;
  void write(std::string_view bytes) override;
  void close() override;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace console
