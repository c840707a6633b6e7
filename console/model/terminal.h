// The seam between the machine model and the outside world: a front end reads keys and lines and
// presents the display. Implemented by the terminal front end, the stream front end and the
// scripted fake of the tests.
#pragma once

#include <string>

#include "console/model/display.h"
#include "console/model/text_screen.h"

namespace console {

// What a front end may ask of the console while it waits for input.
class TerminalHost {
 public:
  // The print-screen key (Ctrl-P): the program never sees it. `shown` is the display as the user
  // sees it (during a line entry, with the characters typed so far).
  virtual void printScreen(const Display& shown) = 0;
  virtual ~TerminalHost() = default;
};

class Terminal : public ScreenListener {
 public:
  virtual ~Terminal() = default;

  // Called once, before any other call.
  virtual void attach(const Display& display, TerminalHost& host) = 0;
  // The screen mode changed (the display is already switched and blank).
  virtual void modeSwitched(ScreenMode mode) = 0;
  // One typed line of printable ASCII, without its line end; the console echoes it.
  // Throws BreakRequest for Ctrl-C or the end of input.
  virtual std::string readLine() = 0;
  // Blocks until a key comes; one character, or NUL and the scan code for function and cursor
  // keys ("\r" for Enter, "\b" for Backspace). Throws BreakRequest for Ctrl-C or end of input.
  virtual std::string waitKey() = 0;
  // The key wait that ends a fatal or break report. A front end that cannot show the report (a
  // window too small for the screen) returns at once, so that the program ends.
  virtual void waitReportKey() { waitKey(); }
  // A key typed ahead, or "" at once when there is none.
  virtual std::string pollKey() = 0;
  // Throws BreakRequest when Ctrl-C is waiting; other keys typed ahead stay queued.
  virtual void checkBreak() = 0;
  // Drops keys typed ahead (the fatal and break reports do this).
  virtual void discardTypeahead() = 0;
  // Shows the display now and flushes all output.
  virtual void flush() = 0;
  // The program is ending: restore the terminal and leave the last screen visible.
  virtual void shutdown() = 0;
};

}  // namespace console
