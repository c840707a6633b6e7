// The signals a run can meet, turned into flags and a wake-up pipe so that a front end blocked in
// poll() wakes at once. SIGINT is Ctrl-Break; SIGTERM and SIGHUP end the run quietly; SIGPIPE is
// ignored so that a closed output pipe shows as a write error.
#pragma once

namespace console::signals {

// Installs the handlers (once per process).
void install();
// The read end of the wake-up pipe: readable after any handled signal.
int wakeFd();
// Empties the wake-up pipe.
void drainWake();
// True once per SIGINT (the flag is cleared when read).
bool takeInterrupt();
// 143 after SIGTERM, 129 after SIGHUP, 0 otherwise.
int exitStatus();

}  // namespace console::signals
