// The stream front end.
#include "console/frontend/stream_terminal.h"

#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "console/frontend/signals.h"
#include "console/model/cell_render.h"
#include "console/model/errors.h"
#include "console/model/exit_status.h"
#include "console/model/keys.h"

namespace console {
namespace {

constexpr std::size_t kOutputChunk = 1 << 16;

// A signal that comes while output waits: the output counts as stalled when the reader has taken
// nothing more within this time, and is then given up.
constexpr int kStallGraceMs = 100;

bool wouldBlock(int error) {
  return error == EAGAIN || error == EWOULDBLOCK;
}

bool sameTerminal(int a, int b) {
  if (::isatty(a) == 0 || ::isatty(b) == 0) return false;
  struct stat sa {};
  struct stat sb {};
  return ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && sa.st_rdev == sb.st_rdev;
}

}  // namespace

StreamTerminal::StreamTerminal(int inFd, int outFd, FaultNotes* notes, CellForm form)
    : inFd_(inFd), outFd_(outFd), form_(form), echo_(!sameTerminal(inFd, outFd)), notes_(notes) {}

StreamTerminal::~StreamTerminal() {
  try {
    flush();
  } catch (...) {
    // The output cannot be written (or is stalled and a signal came): nothing more can be shown.
  }
}

void StreamTerminal::attach(const Display& display, TerminalHost& host) {
  display_ = &display;
  host_ = &host;
}

// ---- output ----

void StreamTerminal::writeOut(std::string_view bytes) {
  out_ += bytes;
  if (out_.size() >= kOutputChunk) flush();
}

void StreamTerminal::giveUpOutput() {
  outputGivenUp_ = true;
  out_.clear();
}

void StreamTerminal::flush() {
  if (outputGivenUp_) out_.clear();
  std::size_t done = 0;
  while (done < out_.size()) {
    // Each write waits until the output takes data, and writes no more than a pipe takes without
    // blocking then, so that a signal always finds the program in this wait, never in write(2).
    const signals::Wait wait = signals::waitReady(outFd_, POLLOUT);
    if (wait == signals::Wait::Signal) {
      onSignalWhileWriting();
      continue;
    }
    const std::size_t size = std::min<std::size_t>(out_.size() - done, PIPE_BUF);
    const ssize_t n = wait == signals::Wait::Ready ? ::write(outFd_, out_.data() + done, size) : -1;
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    const int error = errno;
    if (error == EINTR || wouldBlock(error)) continue;
    giveUpOutput();
    // A closed pipe ends the run quietly; any other output error with its reason and status 1.
    if (error == EPIPE) throw ExitRequest{exit_status::kClosedPipe};
    if (notes_ != nullptr) notes_->add("standard output", error);
    throw ExitRequest{exit_status::kFault};
  }
  out_.clear();
}

void StreamTerminal::onSignalWhileWriting() {
  const bool exiting = signals::exitStatus() != 0;
  // Nothing waiting, or a reader that still takes the output: the signal is acted on at the
  // next check, after the output.
  if (!exiting && !signals::interruptPending()) return;
  if (signals::waitReady(outFd_, POLLOUT, -1, kStallGraceMs) == signals::Wait::Ready) return;
  // The reader takes nothing: SIGTERM and SIGHUP end the run at once; SIGINT is Ctrl-Break,
  // whose report could only go to the same stalled output, so it is not waited for either.
  giveUpOutput();
  if (exiting) throw ExitRequest{signals::exitStatus()};
  signals::takeInterrupt();
  throw BreakRequest{};
}

void StreamTerminal::charWritten(unsigned char ch, bool echo) {
  if (!streaming() || (echo && !echo_)) return;
  if (ch >= 32 && ch < 127) {
    const char plain = static_cast<char>(ch);  // the common case, without building a text
    writeOut({&plain, 1});
  } else {
    writeOut(characterUtf8(ch));
  }
}

void StreamTerminal::lineEnded(bool echo) {
  if (!streaming() || (echo && !echo_)) return;
  writeOut("\n");
}

void StreamTerminal::screenCleared() {
  if (!graphicsShown_) writeOut("\f");
}

void StreamTerminal::modeSwitched(ScreenMode mode) {
  const bool graphics = mode == ScreenMode::Graphics;
  if (graphicsShown_ && !graphics) writeOut("\f");
  graphicsShown_ = graphics;
  graphicsDumped_ = false;
}

void StreamTerminal::dumpGraphics() {
  std::string text = "\f";
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column)
      text += renderCell(*display_, row, column, form_);
    text += '\n';
  }
  writeOut(text);
  graphicsDumped_ = true;
}

// ---- input ----

void StreamTerminal::checkSignals() {
  if (const int status = signals::exitStatus(); status != 0) throw ExitRequest{status};
  if (signals::takeInterrupt()) throw BreakRequest{};
}

void StreamTerminal::checkBreak() {
  checkSignals();
}

bool StreamTerminal::readRawLine(std::string& line) {
  for (;;) {
    if (std::optional<std::string> next = lines_.next()) {
      line = std::move(*next);
      return true;
    }
    if (inputEnded_) return false;
    // A signal whose wake-up another wait has taken is still seen here, before this wait.
    checkSignals();
    const signals::Wait wait = signals::waitReady(inFd_, POLLIN);
    if (wait == signals::Wait::Signal) continue;
    char buffer[4096];
    const ssize_t n = wait == signals::Wait::Ready ? ::read(inFd_, buffer, sizeof buffer) : -1;
    if (n > 0) {
      lines_.feed({buffer, static_cast<std::size_t>(n)});
    } else if (n < 0 && wait == signals::Wait::Ready && (errno == EINTR || wouldBlock(errno))) {
      continue;
    } else {
      lines_.finish();
      inputEnded_ = true;  // end of input or a read error
    }
  }
}

std::string StreamTerminal::nextLine() {
  for (;;) {
    checkSignals();
    flush();
    // Once the output is given up nothing can be shown any more, so no answer is waited for.
    if (outputGivenUp_) throw BreakRequest{};
    std::string line;
    if (!readRawLine(line)) throw BreakRequest{};
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (keys::isKey(line, keys::kCtrlP)) {
      host_->printScreen(*display_);
      continue;
    }
    for (char& ch : line) {
      if (ch < ' ' || ch > '~') ch = ' ';
    }
    if (line.size() > keys::kLongestLine) line.resize(keys::kLongestLine);
    return line;
  }
}

std::string StreamTerminal::readLine() {
  return nextLine();
}

std::string StreamTerminal::waitKey() {
  if (graphicsShown_ && !graphicsDumped_) dumpGraphics();
  const std::string line = nextLine();
  return line.empty() ? std::string("\r") : line.substr(0, 1);
}

void StreamTerminal::shutdown() {
  try {
    flush();
  } catch (const BreakRequest&) {
    throw ExitRequest{exit_status::kBreak};  // a Ctrl-Break while the last output is stalled
  }
}

}  // namespace console
