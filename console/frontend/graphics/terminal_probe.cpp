// Sending the detection queries and reading the answers, on the raw terminal for a moment.
#include "console/frontend/graphics/terminal_probe.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console/frontend/signals.h"

namespace console::graphics {
namespace {

using Clock = std::chrono::steady_clock;

// Writes all of `text`; false when the terminal refuses it.
bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Reads answers until the device attributes come or the deadline passes.
void readAnswers(int in, Clock::time_point deadline, AnswerReader& reader) {
  while (!reader.answers().attributesSeen) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    pollfd fd{in, POLLIN, 0};
    const int ready = ::poll(&fd, 1, static_cast<int>(left));
    if (signals::exitStatus() != 0) return;  // the program is to end: ask nothing more
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (fd.revents & POLLIN) == 0) return;
    char buffer[256];
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (signals::exitStatus() != 0) return;
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return;
    reader.feed(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
}

}  // namespace

CellPixels windowCellPixels(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return {};
  return CellPixels{size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
}

Detection detectGraphics(int in, int out, bool utf8, std::chrono::milliseconds budget) {
  const GraphicsEnvironment environment{std::getenv("TERM"), std::getenv("TMUX"),
                                        std::getenv("STY"), std::getenv("RFCALC_GRAPHICS")};
  const CellPixels ioctlCell = windowCellPixels(out);
  Detection detection;
  std::optional<TerminalAnswers> answers;
  termios saved{};
  if (shouldQuery(environment) && ::tcgetattr(in, &saved) == 0) {
    const Clock::time_point asked = Clock::now();
    const Clock::time_point deadline = asked + budget;
    // No echo, so that no answer shows, and no line buffering, so that answers are read as they
    // come. TCSANOW keeps keys typed ahead.
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    AnswerReader reader;
    if (::tcsetattr(in, TCSANOW, &raw) == 0) {
      if (writeAll(out, detectionQueries())) {
        detection.askedAt = asked;
        readAnswers(in, deadline, reader);
      }
      ::tcsetattr(in, TCSANOW, &saved);
      detection.answerStart = reader.unfinished();
      answers = reader.answers();
      detection.typedAhead = answers->otherBytes;
    }
  }
  detection.setup = chooseGraphics(environment, utf8, answers, ioctlCell);
  return detection;
}

}  // namespace console::graphics
