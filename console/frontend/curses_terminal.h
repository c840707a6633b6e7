// The full-screen terminal front end (ncursesw): the 80x25 display drawn at the top left of the
// terminal, presented lazily; keys read raw, line entry edited on screen, Ctrl-C as Ctrl-Break and
// Ctrl-P as the print-screen key; the terminal restored and the last screen left visible at exit.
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

#include "console/model/display.h"
#include "console/model/terminal.h"

struct screen;  // ncurses's SCREEN, kept out of this header

namespace console {

// The parts of the terminal front end that need no terminal, apart so that they can be tested.
namespace curses_detail {

// What a wait for a key gives for one key read by curses: `isKeyCode` marks curses's own key
// codes (KEY_...), otherwise `code` is a character. "\r" for Enter, "\b" for Backspace, NUL and
// the old scan code for function and cursor keys, the character itself for others (control
// characters as their code, characters beyond ASCII as their code on the old machine). "" for a
// key the old keyboard did not have.
std::string keyText(int code, bool isKeyCode);

// The line being typed at a line entry, edited by key texts as keyText() gives them.
class LineEditor {
 public:
  static constexpr std::size_t kMaxLength = 255;
  enum class Result { Editing, Done, Refused };

  // Printable ASCII inserts at the edit position (Refused once the line is full); Enter ends the
  // line (Done); Backspace, Delete, Left, Right, Home and End edit and move; Esc clears the line.
  // Any other key is ignored.
  Result apply(std::string_view key);

  const std::string& text() const { return text_; }
  std::size_t position() const { return position_; }

 private:
  std::string text_;
  std::size_t position_ = 0;
};

// A cell of the 80x25 screen, 1-based.
struct ScreenPosition {
  int row = 1;
  int column = 1;
};

// The display as it will look once `text` is echoed at its cursor (wrapping and scrolling exactly
// as the echo will), written to `preview`, which is detached from any listener. Returns where the
// character at `position` of the text is shown, or the cursor after the text when `position` is
// its end (column 80 when the cursor waits beyond column 80).
ScreenPosition previewEcho(const Display& display, std::string_view text, std::size_t position,
                           Display& preview);

}  // namespace curses_detail

class CursesTerminal final : public Terminal {
 public:
  // The terminal front end when stdin and stdout are both terminals and TERM names one that
  // curses can set up; nullptr otherwise (the caller then uses the stream front end).
  static std::unique_ptr<Terminal> create();

  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void attach(const Display& display, TerminalHost& host) override;
  void modeSwitched(int mode) override;
  std::string readLine() override;
  std::string waitKey() override;
  std::string pollKey() override;
  void checkBreak() override;
  void discardTypeahead() override;
  void flush() override;
  void shutdown() override;

  void charWritten(unsigned char ch, bool echo) override;
  void lineEnded(bool echo) override;
  void screenCleared() override;

 private:
  using Clock = std::chrono::steady_clock;
  using ScreenPosition = curses_detail::ScreenPosition;

  // One key as curses gave it: a character, or one of curses's key codes.
  struct Key {
    bool isKeyCode;
    int code;
  };

  explicit CursesTerminal(::screen* curses);

  // Presentation.
  void outputEvent();
  void presentIfDue(Clock::time_point now);
  void present();
  void presentTooSmall();
  void presentDisplay(const Display& display, ScreenPosition cursor);
  void setCursorVisible(bool visible);

  // Keys.
  void readKeys(bool block);
  void drainCurses();
  bool waitForInput(const sigset_t& unblocked);
  void onResize();
  void checkSignals();
  std::optional<std::string> takeKey(bool block);

  ::screen* curses_;
  bool active_ = true;
  const Display* display_ = nullptr;
  TerminalHost* host_ = nullptr;

  // What is on the terminal, so that only changed cells are drawn again.
  std::array<std::array<wchar_t, kColumns>, kRows> shown_{};
  bool stale_ = true;
  bool repaint_ = true;
  bool tooSmall_ = false;
  int cursorVisible_ = -1;
  unsigned events_ = 0;
  Clock::time_point lastPresent_{};
  Clock::time_point lastKeyCheck_{};

  // The display with the line being typed, shown instead of the model during line entry.
  Display preview_;
  std::optional<ScreenPosition> previewCursor_;

  std::deque<Key> typeahead_;
  unsigned long keysRead_ = 0;
  bool resized_ = false;
  int emptyReads_ = 0;
};

}  // namespace console
