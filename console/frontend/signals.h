// The signals a run can meet, turned into flags and a wake-up pipe so that a front end blocked in
// poll() wakes at once. SIGINT is Ctrl-Break; SIGTERM and SIGHUP end the run quietly; SIGPIPE and
// SIGXFSZ are ignored so that a closed output pipe or the file size limit shows as a write error
// (a printer fault) instead of ending the program with the terminal raw; SIGWINCH, where caught,
// marks a resize.
#pragma once

#include <signal.h>

namespace console::signals {

// Installs the handlers (once per process).
void install();
// The read end of the wake-up pipe: readable after any handled signal.
int wakeFd();
// Empties the wake-up pipe.
void drainWake();
// True once per SIGINT (the flag is cleared when read).
bool takeInterrupt();
// Whether a SIGINT waits to be taken (the flag is left as it is).
bool interruptPending();
// 143 after SIGTERM, 129 after SIGHUP, 0 otherwise.
int exitStatus();
// Catches SIGWINCH too (for the terminal front end, before curses would install its own handler),
// so that a resize wakes a wait and the front end itself decides the size it uses.
void catchResize();
// True once per window resize since the last call.
bool takeResize();

enum class Wait { Ready, Signal, Keys, Timeout, Failed };

// Waits until fd is ready for `events` (POLLIN, POLLOUT) or shows an error that the next read or
// write will tell (Ready); until a handled signal comes (Signal), also one that came just before
// the wait, which the wake-up pipe still holds; until keysFd, when not -1, has input (Keys); or
// for timeoutMs when not -1 (Timeout). Failed when the wait itself fails (errno tells why).
Wait waitReady(int fd, short events, int keysFd = -1, int timeoutMs = -1);

// Blocks one signal for the lifetime of the object; the mask from before is kept for ppoll().
class SignalBlock {
 public:
  explicit SignalBlock(int number) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, number);
    sigprocmask(SIG_BLOCK, &set, &previous_);
  }
  ~SignalBlock() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalBlock(const SignalBlock&) = delete;
  SignalBlock& operator=(const SignalBlock&) = delete;
  const sigset_t& previous() const { return previous_; }

 private:
  sigset_t previous_{};
};

}  // namespace console::signals
