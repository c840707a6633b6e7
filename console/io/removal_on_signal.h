// Temporary files that SIGINT, SIGTERM and SIGHUP remove before they end the process, for a process
// that leaves those signals at their default action (a batch command). The handler removes the
// listed files, puts the default action back and raises the signal again, so that the process
// ends as it would have without the handler. A signal the process ignores stays ignored.
#pragma once

#include <signal.h>

namespace console::io {

// Blocks the three signals for the lifetime of the object, so that a file is created and listed
// (or named and unlisted) with no signal in between; one that came meanwhile arrives afterwards.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

// Lists path for removal, installing the handlers with the first file; returns the entry, or -1
// when the list is full or the path too long (the file then stays after such a signal). Call
// with the signals held.
int removeOnSignal(const char* path);
// Takes the entry off the list; with the last one the handlers from before are put back. Call
// with the signals held.
void keepOnSignal(int entry);

}  // namespace console::io
