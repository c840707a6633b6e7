// The list of files a signal removes, and its handler.
#include "console/io/removal_on_signal.h"

#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>

namespace console::io {
namespace {

constexpr std::array<int, 3> kEndingSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kEntries = 4;
constexpr std::size_t kLongestPath = 4096;

// A signal handler may only read what it finds here: these are the only globals of the I/O unit.
// An entry is in use while its first byte is not NUL.
char listed[kEntries][kLongestPath];
struct sigaction before[kEndingSignals.size()];
bool installed[kEndingSignals.size()];

void removeListed(int number) {
  for (char* path : listed) {
    if (path[0] != '\0') ::unlink(path);
  }
  // The default action is back (SA_RESETHAND) and the signal is not held (SA_NODEFER): raised
  // again, it ends the process as it would have.
  ::raise(number);
}

bool anyListed() {
  for (const char* path : listed) {
    if (path[0] != '\0') return true;
  }
  return false;
}

void installHandlers() {
  struct sigaction action {};
  action.sa_handler = removeListed;
  sigemptyset(&action.sa_mask);
  action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    installed[i] = false;
    if (::sigaction(kEndingSignals[i], nullptr, &before[i]) != 0) continue;
    if (before[i].sa_handler != SIG_DFL || (before[i].sa_flags & SA_SIGINFO) != 0) continue;
    installed[i] = ::sigaction(kEndingSignals[i], &action, nullptr) == 0;
  }
}

void restoreHandlers() {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    if (installed[i]) ::sigaction(kEndingSignals[i], &before[i], nullptr);
    installed[i] = false;
  }
}

}  // namespace

SignalsHeld::SignalsHeld() {
  sigset_t set;
  sigemptyset(&set);
  for (int number : kEndingSignals) sigaddset(&set, number);
  ::sigprocmask(SIG_BLOCK, &set, &previous_);
}

SignalsHeld::~SignalsHeld() {
  ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

int removeOnSignal(const char* path) {
  const std::size_t length = std::strlen(path);
  if (length == 0 || length >= kLongestPath) return -1;
  for (std::size_t entry = 0; entry < kEntries; ++entry) {
    if (listed[entry][0] != '\0') continue;
    if (!anyListed()) installHandlers();
    std::memcpy(listed[entry], path, length + 1);
    return static_cast<int>(entry);
  }
  return -1;
}

void keepOnSignal(int entry) {
  if (entry < 0 || static_cast<std::size_t>(entry) >= kEntries) return;
  listed[entry][0] = '\0';
  if (!anyListed()) restoreHandlers();
}

}  // namespace console::io
