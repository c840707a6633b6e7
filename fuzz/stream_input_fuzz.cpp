// Fuzz target of the stream front end's reading: raw bytes as stdin of a whole program run over the
// real stream front end (not a harness that cuts lines itself), so that lines without an end,
// lone CRs, NULs, Ctrl-P lines, bytes beyond ASCII and the end of input anywhere all go through
// the code a pipe meets. The first byte chooses the program (even: mixchart, odd: loopcalc); the
// rest is stdin. Every answer and key the front end gives must be printable ASCII within the
// longest line, the transcript holds no control byte but "\n" and "\f", and every printed line
// is finished.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/frontend/stream_terminal.h"
#include "console/model/keys.h"
#include "console/model/run_reports.h"
#include "fuzz/program_run.h"
#include "loopcalc/screens.h"
#include "mixchart/screens.h"

namespace {

// A file in memory, closed when done.
class MemoryFile {
 public:
  MemoryFile() : fd_(::memfd_create("stream_input_fuzz", MFD_CLOEXEC)) {
    fuzz::require(fd_ >= 0, "memfd_create");
  }
  ~MemoryFile() { ::close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  int fd() const { return fd_; }
  void fill(const std::uint8_t* data, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
      const ssize_t n = ::write(fd_, data + done, size - done);
      fuzz::require(n > 0, "write to memory");
      done += static_cast<std::size_t>(n);
    }
    ::lseek(fd_, 0, SEEK_SET);
  }
  std::string contents() const {
    std::string text;
    char buffer[65536];
    ::lseek(fd_, 0, SEEK_SET);
    for (ssize_t n = 0; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }

 private:
  int fd_;
};

bool printable(const std::string& text) {
  for (char ch : text) {
    if (ch < ' ' || ch > '~') return false;
  }
  return true;
}

// The stream front end with what it gives checked, and Ctrl-Break after a bounded number of
// checks, so that a sweep or a chart cannot run for long.
class CheckedTerminal final : public console::Terminal {
 public:
  explicit CheckedTerminal(console::Terminal& inner) : inner_(inner) {}

  void attach(const console::Display& display, console::TerminalHost& host) override {
    inner_.attach(display, host);
  }
  void modeSwitched(console::ScreenMode mode) override { inner_.modeSwitched(mode); }
  std::string readLine() override {
    std::string line = inner_.readLine();
    fuzz::require(line.size() <= console::keys::kLongestLine, "an answer within the longest line");
    fuzz::require(printable(line), "an answer of printable ASCII", line);
    return line;
  }
  std::string waitKey() override {
    std::string key = inner_.waitKey();
    fuzz::require(key.size() == 1, "a key is one character", key);
    fuzz::require(key[0] == console::keys::kEnter || printable(key), "a key is Enter or printable",
                  key);
    return key;
  }
  std::string pollKey() override { return inner_.pollKey(); }
  void checkBreak() override {
    if (--checksLeft_ < 0) throw console::BreakRequest{};
    inner_.checkBreak();
  }
  void discardTypeahead() override { inner_.discardTypeahead(); }
  void flush() override { inner_.flush(); }
  void shutdown() override { inner_.shutdown(); }
  void charWritten(unsigned char ch, bool echo) override { inner_.charWritten(ch, echo); }
  void lineEnded(bool echo) override { inner_.lineEnded(echo); }
  void screenCleared() override { inner_.screenCleared(); }

 private:
  console::Terminal& inner_;
  int checksLeft_ = 4000;
};

// No control byte in the transcript but the line ends and the clears: an input byte can never
// reach the reader's terminal as a control sequence.
void checkTranscript(const std::string& transcript) {
  for (char ch : transcript) {
    const auto byte = static_cast<unsigned char>(ch);
    fuzz::require(byte >= 0x20 || ch == '\n' || ch == '\f', "transcript: no control byte");
    fuzz::require(byte != 0x7F, "transcript: no DEL");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  void (*body)(console::Console&) = data[0] % 2 == 0 ? mixchart::runProgram : loopcalc::runProgram;
  MemoryFile in;
  MemoryFile out;
  in.fill(data + 1, size - 1);
  console::testing::MemoryPrinter printer;
  fuzz::CountingImages images;
  {
    console::FaultNotes notes;
    console::StreamTerminal stream(in.fd(), out.fd(), &notes);
    CheckedTerminal terminal(stream);
    console::Console console(terminal, printer, &images,
                             [] { return console::testing::kTestDate; });
    const int status = console::runWithReports(console, body);
    fuzz::require(status == 0 || status == 1 || status == 130, "an own end, a fault or a break");
    console.shutdown();
    fuzz::require(notes.lines().empty(), "no output error");
  }
  fuzz::checkPrinterText(printer.text);
  checkTranscript(out.contents());
  return 0;
}
