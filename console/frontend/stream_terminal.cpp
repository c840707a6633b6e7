// The stream front end.
#include "console/frontend/stream_terminal.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console/frontend/signals.h"
#include "console/model/cell_render.h"
#include "console/model/errors.h"
#include "console/model/keys.h"

namespace console {
namespace {

constexpr std::size_t kOutputChunk = 1 << 16;

enum class Wait { Ready, Signal, Failed };

// Waits until fd is ready for `events`, or shows an error that the next read or write will tell.
// A handled signal wakes the wait at once, also one that came just before it (the wake-up pipe
// holds it), so no signal is missed between a check of the flags and the wait.
Wait waitReady(int fd, short events) {
  const int wake = signals::wakeFd();
  pollfd fds[2] = {{fd, events, 0}, {wake, POLLIN, 0}};
  const nfds_t count = wake >= 0 ? 2 : 1;
  if (::poll(fds, count, -1) < 0) return errno == EINTR ? Wait::Signal : Wait::Failed;
  if (count == 2 && fds[1].revents != 0) {
    signals::drainWake();
    return Wait::Signal;
  }
  return Wait::Ready;
}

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

StreamTerminal::StreamTerminal(int inFd, int outFd, CellForm form)
    : inFd_(inFd), outFd_(outFd), form_(form), echo_(!sameTerminal(inFd, outFd)) {}

StreamTerminal::~StreamTerminal() {
  try {
    flush();
  } catch (const ExitRequest&) {
    // The reader has gone; nothing more can be shown.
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

void StreamTerminal::flush() {
  std::size_t done = 0;
  while (done < out_.size()) {
    const ssize_t n = ::write(outFd_, out_.data() + done, out_.size() - done);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    const int error = errno;
    if (error == EINTR || wouldBlock(error)) {
      // A descriptor handed down non-blocking is waited on like a blocking one. SIGTERM and
      // SIGHUP end the run even while the reader does not take the output.
      const Wait wait = wouldBlock(error) ? waitReady(outFd_, POLLOUT) : Wait::Signal;
      if (const int status = signals::exitStatus(); status != 0) {
        out_.clear();
        throw ExitRequest{status};
      }
      if (wait != Wait::Failed) continue;
    }
    out_.clear();
    // A closed pipe ends the run quietly; other output errors drop the output.
    if (error == EPIPE) throw ExitRequest{141};
    return;
  }
  out_.clear();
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

void StreamTerminal::modeSwitched(int mode) {
  const bool graphics = mode == 2;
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
    if (const auto newline = in_.find('\n'); newline != std::string::npos) {
      line = in_.substr(0, newline);
      in_.erase(0, newline + 1);
      return true;
    }
    if (inputEnded_) {
      if (in_.empty()) return false;
      line = std::move(in_);  // a last line without a line feed is still a line
      in_.clear();
      return true;
    }
    const Wait wait = waitReady(inFd_, POLLIN);
    if (wait == Wait::Signal) {
      checkSignals();
      continue;
    }
    char buffer[4096];
    const ssize_t n = wait == Wait::Ready ? ::read(inFd_, buffer, sizeof buffer) : -1;
    if (n > 0) {
      in_.append(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && wait == Wait::Ready && (errno == EINTR || wouldBlock(errno))) {
      checkSignals();
    } else {
      inputEnded_ = true;  // end of input or a read error
    }
  }
}

std::string StreamTerminal::nextLine() {
  for (;;) {
    checkSignals();
    flush();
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
  } catch (const ExitRequest&) {
  }
}

}  // namespace console
