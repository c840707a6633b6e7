// The stream front end over real descriptors: a script file as stdin, a file as stdout.
#include "console/frontend/stream_terminal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "console/model/console.h"
#include "console/testing/scripted_terminal.h"

namespace console {
namespace {

// A file opened for reading and writing, removed when done.
class TempFile {
 public:
  TempFile() : file_(std::tmpfile()) {}
  ~TempFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return ::fileno(file_); }
  void write(std::string_view bytes) {
    ASSERT_EQ(::write(fd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::lseek(fd(), 0, SEEK_SET);
  }
  std::string contents() const {
    std::string text;
    char buffer[4096];
    ::lseek(fd(), 0, SEEK_SET);
    for (ssize_t n = 0; (n = ::read(fd(), buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }

 private:
  std::FILE* file_;
};

struct StreamRun {
  explicit StreamRun(std::string_view script) { input.write(script); }
  std::string transcript() {
    terminal.flush();
    return output.contents();
  }

  TempFile input;
  TempFile output;
  StreamTerminal terminal{input.fd(), output.fd()};
  testing::MemoryPrinter printer;
  Console console{terminal, printer};
};

std::string blankDump(std::string_view firstRow) {
  std::string dump = "\f" + std::string(firstRow) + std::string(80 - firstRow.size(), ' ') + "\n";
  for (int row = 2; row <= kRows; ++row) dump += std::string(80, ' ') + "\n";
  return dump;
}

TEST(StreamGraphics, ABreakAtTheChartsKeyWaitIsWrittenAfterTheDump) {
  StreamRun run("");
  run.console.setScreenMode(2);
  run.console.print("CHART", End::None);
  EXPECT_THROW(run.console.waitKey(), BreakRequest);  // the end of input
  run.console.breakReport();
  EXPECT_EQ(run.transcript(), blankDump("CHART") + "*Break*\nHit any key to return to system\n");
}

}  // namespace
}  // namespace console
