// The full-screen terminal front end (ncursesw): the 80x25 display drawn centred in the window
// (see window_view.h), presented lazily; keys read raw, line entry edited on screen, Ctrl-C as
// Ctrl-Break and Ctrl-P as the print-screen key; the terminal restored and the last screen left
// visible at exit.
#pragma once

#include <signal.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/frontend/curses_graphics.h"
#include "console/frontend/curses_key.h"
#include "console/frontend/graphics/terminal_answers.h"
#include "console/frontend/graphics/terminal_probe.h"
#include "console/frontend/terminal_input.h"
#include "console/frontend/window_view.h"
#include "console/model/display.h"
#include "console/model/terminal.h"

struct screen;  // ncurses's SCREEN, kept out of this header

namespace console {

class CursesTerminal final : public Terminal {
 public:
  // The terminal front end when stdin and stdout are both terminals and TERM names one that
  // curses can set up; nullptr otherwise (the caller then uses the stream front end).
  static std::unique_ptr<Terminal> create();

  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void attach(const Display& display, TerminalHost& host) override;
  void modeSwitched(ScreenMode) override { outputEvent(); }
  std::string readLine() override;
  std::string waitKey() override;
  void waitReportKey() override;
  std::string pollKey() override;
  void checkBreak() override;
  void discardTypeahead() override;
  void flush() override;
  void shutdown() override;

  // Every change of the display only marks the view stale (see outputEvent()).
  void charWritten(unsigned char, bool) override { outputEvent(); }
  void lineEnded(bool) override { outputEvent(); }
  void screenCleared() override { outputEvent(); }

 private:
  using Clock = std::chrono::steady_clock;

  CursesTerminal(::screen* curses, CellForm cellForm, const graphics::Detection& detection);

  // Presentation.
  void outputEvent();
  void presentIfDue(Clock::time_point now);
  void present();
  void presentTooSmall();
  void presentDisplay(const Display& display, ScreenPosition cursor);
  void setCursorVisible(bool visible);

  // Keys.
  void readKeys(bool block);
  std::size_t drainCurses();
  void enqueue(const std::vector<CursesKey>& keys);
  bool waitForInput(const sigset_t& unblocked);
  void applyWindowSize();
  void onResize();
  void checkSignals();
  std::optional<std::string> takeKey(bool block);

  ::screen* curses_;
  // The characters that show the graphics screen's cells.
  CellForm cellForm_;
  // The graphics screen in colour, in the big view, or as a picture over the cells.
  CursesGraphics graphics_;
  // A present while output streams (not one of a wait or a flush).
  bool streaming_ = false;
  // Answers to the detection that may still come (late or again) are kept out of the keys.
  graphics::LateAnswerFilter lateAnswerFilter_;
  bool active_ = true;
  const Display* display_ = nullptr;
  TerminalHost* host_ = nullptr;

  // What is on the terminal, so that only changed cells are drawn again.
  std::array<std::array<wchar_t, kColumns>, kRows> shown_{};
  bool stale_ = true;
  bool repaint_ = true;
  WindowPlacement placement_;
  int cursorVisible_ = -1;
  unsigned events_ = 0;
  Clock::time_point lastPresent_{};
  Clock::time_point lastKeyCheck_{};

  // The display with the line being typed, shown instead of the model during line entry.
  Display preview_;
  std::optional<ScreenPosition> previewCursor_;

  // Keys typed ahead and not yet read (also those typed during the detection).
  std::deque<CursesKey> typeahead_;
  unsigned long keysRead_ = 0;
  bool resized_ = false;
  int emptyReads_ = 0;
};

}  // namespace console
