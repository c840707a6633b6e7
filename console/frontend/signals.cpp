// Signal flags and the self-pipe behind them.
#include "console/frontend/signals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "console/model/exit_status.h"

namespace console::signals {
namespace {

// Signal handlers may only touch lock-free atomics and write(2): these are the process's only
// globals, and they belong to the front end.
volatile std::sig_atomic_t interruptFlag = 0;
volatile std::sig_atomic_t exitFlag = 0;
volatile std::sig_atomic_t resizeFlag = 0;
int pipeFds[2] = {-1, -1};

void onSignal(int number) {
  if (number == SIGINT) {
    interruptFlag = 1;
  } else if (number == SIGTERM) {
    exitFlag = exit_status::kTerminated;
  } else if (number == SIGHUP) {
    exitFlag = exit_status::kHangup;
  } else if (number == SIGWINCH) {
    resizeFlag = 1;
  }
  if (pipeFds[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] auto written = ::write(pipeFds[1], &byte, 1);
  }
}

void catchSignal(int number) {
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read or poll returns EINTR
  sigaction(number, &action, nullptr);
}

}  // namespace

void install() {
  if (pipeFds[0] >= 0) return;
  if (::pipe(pipeFds) == 0) {
    for (int fd : pipeFds) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
      ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  catchSignal(SIGINT);
  catchSignal(SIGTERM);
  catchSignal(SIGHUP);
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

void catchResize() {
  install();
  catchSignal(SIGWINCH);
}

bool takeResize() {
  if (resizeFlag == 0) return false;
  resizeFlag = 0;
  return true;
}

int wakeFd() {
  return pipeFds[0];
}

void drainWake() {
  // A few reads empty the pipe (it holds a byte per signal); never more, whatever keeps coming.
  char buffer[256];
  for (int read = 0; read < 16 && pipeFds[0] >= 0; ++read) {
    if (::read(pipeFds[0], buffer, sizeof buffer) <= 0) break;
  }
}

bool takeInterrupt() {
  if (interruptFlag == 0) return false;
  interruptFlag = 0;
  return true;
}

bool interruptPending() {
  return interruptFlag != 0;
}

int exitStatus() {
  return exitFlag;
}

Wait waitReady(int fd, short events, int keysFd, int timeoutMs) {
  pollfd fds[3] = {{fd, events, 0}, {keysFd, POLLIN, 0}, {pipeFds[0], POLLIN, 0}};
  const nfds_t count = pipeFds[0] >= 0 ? 3 : 2;  // a negative descriptor is left out by poll()
  const int ready = ::poll(fds, count, timeoutMs);
  if (ready < 0) return errno == EINTR ? Wait::Signal : Wait::Failed;
  if (ready == 0) return Wait::Timeout;
  if (count == 3 && fds[2].revents != 0) {
    drainWake();
    return Wait::Signal;
  }
  if (fds[0].revents != 0) return Wait::Ready;
  return Wait::Keys;
}

}  // namespace console::signals
