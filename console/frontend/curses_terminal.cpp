// The full-screen terminal front end over ncursesw.
//
// The machine model is the truth; this file only shows it and reads keys. Drawing is lazy: the
// screen events mark the view stale, and the terminal is brought up to date when the program waits
// for input, on flush(), and at most every few tens of milliseconds while output streams. Waits
// block in ppoll() on stdin and the signal wake-up pipe, never in curses, so that SIGINT, SIGTERM,
// SIGHUP and window resizes all wake a waiting program at once. Every read of the keys takes a
// bounded number of them, so that no flood of input can keep the program from its signals.
#define NCURSES_NOMACROS  // curses's function-like macros (clear, erase, ...) would hit our names
#include "console/frontend/curses_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/frontend/graphics/terminal_probe.h"
#include "console/frontend/signals.h"
#include "console/frontend/window_view.h"
#include "console/model/cell_render.h"
#include "console/model/errors.h"
#include "console/model/exit_status.h"
#include "console/model/keys.h"

namespace console {
namespace {

using namespace std::chrono_literals;

// While output streams, the clock is read only every this many screen events...
constexpr unsigned kEventsPerClockCheck = 256;
// ... and the terminal is brought up to date at most this often.
constexpr auto kPresentInterval = 30ms;
// How often a long calculation's break checks look at the keyboard.
constexpr auto kKeyCheckInterval = 10ms;
// Keys typed ahead and not yet read; the oldest go first when more come.
constexpr std::size_t kTypeaheadLimit = 256;
// The most keys taken from curses in one read of the keys.
constexpr std::size_t kKeysPerRead = 1024;
// Readable input that yields no key this many times in a row is a terminal that has gone away.
constexpr int kEmptyReadLimit = 3;
// How long after the detection's queries the terminal's answers are kept out of the keys.
constexpr auto kAnswerWindow = 3s;

// The window's size as the terminal reports it; zero for what it does not report.
winsize reportedSize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return winsize{};
  return size;
}

// curses takes the window's size from LINES and COLUMNS where they are set, else from the
// terminal. While it sets up, a size beyond the largest the front end uses is given to it as that
// largest, so that curses never keeps copies of a huge screen; the variables are put back after.
class LargestWindowSize {
 public:
  LargestWindowSize() {
    const winsize reported = reportedSize();
    cap("LINES", reported.ws_row, kLargestRows, lines_);
    cap("COLUMNS", reported.ws_col, kLargestColumns, columns_);
  }
  ~LargestWindowSize() {
    restore("LINES", lines_);
    restore("COLUMNS", columns_);
  }
  LargestWindowSize(const LargestWindowSize&) = delete;
  LargestWindowSize& operator=(const LargestWindowSize&) = delete;

 private:
  struct Saved {
    bool changed = false;
    std::optional<std::string> value;
  };
  static void cap(const char* name, int reported, int largest, Saved& saved) {
    const char* set = std::getenv(name);
    const long size = set != nullptr && std::atol(set) > 0 ? std::atol(set) : reported;
    if (size <= largest) return;
    saved.changed = true;
    if (set != nullptr) saved.value = set;
    ::setenv(name, std::to_string(largest).c_str(), 1);
  }
  static void restore(const char* name, const Saved& saved) {
    if (!saved.changed) return;
    if (saved.value) {
      ::setenv(name, saved.value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  Saved lines_, columns_;
};

}  // namespace

// ---- setup ----

std::unique_ptr<Terminal> CursesTerminal::create() {
  if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) return nullptr;
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0) return nullptr;

  // The character type from the environment, so that curses reads and writes the terminal's own
  // encoding (UTF-8 for the braille and code page 437 cells). Only LC_CTYPE: numbers are parsed
  // and formatted in the C locale.
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previousLocale = current != nullptr ? current : "C";
  std::setlocale(LC_CTYPE, "");
  // Our own handlers first: curses installs its SIGINT, SIGTERM and SIGWINCH handlers only where
  // none is set. A resize is ours to apply (applyWindowSize()).
  signals::catchResize();
  // Braille needs UTF-8; a terminal in any other character set gets the graphics screen in ASCII.
  const bool utf8 = std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;
  // What the terminal can show, asked before curses takes it over.
  const graphics::Detection detection = graphics::detectGraphics(STDIN_FILENO, STDOUT_FILENO, utf8);
  // newterm() (unlike initscr()) returns NULL for a terminal it cannot set up instead of exiting.
  SCREEN* curses = nullptr;
  {
    const LargestWindowSize largest;
    curses = ::newterm(term, stdout, stdin);
  }
  if (curses == nullptr) {
    std::setlocale(LC_CTYPE, previousLocale.c_str());
    return nullptr;
  }
  const CellForm form = terminalCellForm(std::getenv(kGraphicsVariable), utf8);
  auto terminal = std::unique_ptr<CursesTerminal>(new CursesTerminal(curses, form, detection));
  // The keys typed during the detection come first, decoded as curses decodes keys; then what
  // the detection's deadline cut off, which the rest of an answer may still complete.
  terminal->enqueue(decodeTypedKeys(detection.typedAhead, utf8, [](const std::string& sequence) {
    return ::key_defined(sequence.c_str());
  }));
  std::vector<CursesKey> answerStart;
  for (const char byte : detection.answerStart) {
    answerStart.push_back({false, static_cast<unsigned char>(byte)});
  }
  terminal->enqueue(terminal->lateAnswerFilter_.filter(answerStart, Clock::now()));
  return terminal;
}

CursesTerminal::CursesTerminal(::screen* curses, CellForm cellForm,
                               const graphics::Detection& detection)
    : curses_(curses), cellForm_(cellForm), graphics_(detection.setup, cellForm) {
  if (detection.askedAt)
    lateAnswerFilter_ = graphics::LateAnswerFilter(*detection.askedAt + kAnswerWindow);
  // Raw mode with ISIG, ICANON and IXON off: Ctrl-C, Ctrl-Z, Ctrl-\, Ctrl-S and Ctrl-Q arrive as
  // keys, so no key can stop or kill the program and leave the terminal raw.
  ::raw();
  // Typed characters are shown by our own line editing, where the echo will land.
  ::noecho();
  // Enter arrives as CR (no CR-to-LF input mapping), told apart from Ctrl-J.
  ::nonl();
  // Function and cursor keys come decoded as KEY_ codes rather than escape sequences.
  ::keypad(stdscr, TRUE);
  // A lone Esc (clear the line) is told from the start of a key sequence after 25 ms, not 1 s.
  ::set_escdelay(25);
  // Reading never blocks in curses: waits happen in ppoll() with the signal wake-up pipe.
  ::nodelay(stdscr, TRUE);
  // The terminal's own colours: no start_color(), every cell is drawn with no attributes.
  // The alternate screen: curses enters it at setup when the terminfo entry has one.
  placement_ = placeDisplay(LINES, COLS);
  for (auto& row : shown_) row.fill(L' ');
}

CursesTerminal::~CursesTerminal() {
  shutdown();
}

void CursesTerminal::attach(const Display& display, TerminalHost& host) {
  display_ = &display;
  host_ = &host;
  stale_ = true;
}

// ---- presentation ----

void CursesTerminal::outputEvent() {
  stale_ = true;
  // Reading the clock on every character would cost more than the characters themselves.
  if (++events_ < kEventsPerClockCheck) return;
  events_ = 0;
  presentIfDue(Clock::now());
}

void CursesTerminal::presentIfDue(Clock::time_point now) {
  if (!stale_ || now - lastPresent_ < kPresentInterval) return;
  // While output streams a picture would be drawn again and again: it waits for the program to.
  streaming_ = true;
  present();
  streaming_ = false;
}

void CursesTerminal::flush() {
  present();
}

void CursesTerminal::present() {
  if (!active_ || display_ == nullptr) return;
  stale_ = false;
  events_ = 0;
  lastPresent_ = Clock::now();
  if (!placement_.fits) {
    presentTooSmall();
  } else if (previewCursor_) {
    presentDisplay(preview_, *previewCursor_);
  } else {
    const TextScreen& text = display_->text;
    presentDisplay(*display_, ScreenPosition{text.row(), std::min(text.column(), kColumns)});
  }
}

void CursesTerminal::presentTooSmall() {
  ::werase(stdscr);
  ::mvwaddstr(stdscr, 0, 0, kWindowTooSmall);
  setCursorVisible(false);
  ::wrefresh(stdscr);
  repaint_ = true;  // the display has to be drawn whole once the window is big enough
}

void CursesTerminal::presentDisplay(const Display& display, ScreenPosition cursor) {
  if (graphics_.prepare(display)) {
    ::clearok(curscr, TRUE);
    repaint_ = true;
  }
  if (repaint_) {
    ::werase(stdscr);
    for (auto& row : shown_) row.fill(L' ');
    repaint_ = false;
  }
  const WindowView view(display, placement_.rows, cursor.row);
  if (display.mode == ScreenMode::Graphics) {
    // Drawn whole by the graphics presentation; the text screen is drawn whole after it.
    graphics_.drawCells(display, placement_);
    repaint_ = true;
  }
  for (int row = 1; row <= placement_.rows && display.mode != ScreenMode::Graphics; ++row) {
    auto& shownRow = shown_[static_cast<std::size_t>(row - 1)];
    for (int column = 1; column <= kColumns; ++column) {
      const wchar_t wide = cellCharacter(view.cell(row, column, cellForm_));
      wchar_t& shown = shownRow[static_cast<std::size_t>(column - 1)];
      if (wide == shown) continue;
      shown = wide;
      const wchar_t text[2] = {wide, L'\0'};
      cchar_t cell{};
      ::setcchar(&cell, text, A_NORMAL, 0, nullptr);
      // The window's last cell is stored without scrolling: stdscr does not scroll, and curses
      // writes the terminal's last cell without moving past it.
      ::mvwadd_wch(stdscr, placement_.top + row - 1, placement_.left + column - 1, &cell);
    }
  }
  const int cursorRow = view.viewRow(cursor.row);
  if (display.mode == ScreenMode::Graphics || cursorRow == 0) {
    setCursorVisible(false);
  } else {
    setCursorVisible(true);
    ::wmove(stdscr, placement_.top + cursorRow - 1, placement_.left + cursor.column - 1);
  }
  ::wrefresh(stdscr);
  if (!streaming_) graphics_.afterRefresh(display);
}

void CursesTerminal::setCursorVisible(bool visible) {
  const int wanted = visible ? 1 : 0;
  if (cursorVisible_ == wanted) return;
  ::curs_set(wanted);  // terminals that cannot hide the cursor simply keep it
  cursorVisible_ = wanted;
}

// ---- keys ----

void CursesTerminal::checkSignals() {
  if (const int status = signals::exitStatus(); status != 0) throw ExitRequest{status};
  if (signals::takeInterrupt()) {
    typeahead_.clear();
    throw BreakRequest{};
  }
}

void CursesTerminal::onResize() {
  // curses has already resized stdscr; everything is drawn again, and the terminal is cleared
  // first because it may have moved or rewrapped what it showed.
  placement_ = placeDisplay(LINES, COLS);
  ::clearok(curscr, TRUE);
  repaint_ = true;
  stale_ = true;
  resized_ = true;
}

void CursesTerminal::applyWindowSize() {
  const winsize size = reportedSize();
  if (size.ws_row == 0 || size.ws_col == 0) return;  // a terminal that tells no size keeps its own
  const int rows = std::min<int>(size.ws_row, kLargestRows);
  const int columns = std::min<int>(size.ws_col, kLargestColumns);
  if (rows != LINES || columns != COLS) ::resizeterm(rows, columns);
  onResize();
}

std::size_t CursesTerminal::drainCurses() {
  wint_t ch = 0;
  std::vector<CursesKey> batch;
  // nodelay: ERR as soon as nothing is left, also when the terminal has gone. At most a bounded
  // number of keys, and none once a signal asks for the program's attention.
  while (batch.size() < kKeysPerRead && signals::exitStatus() == 0 &&
         !signals::interruptPending()) {
    const int got = ::wget_wch(stdscr, &ch);
    if (got == ERR) break;
    const bool isKeyCode = got == KEY_CODE_YES;
    const int code = static_cast<int>(ch);
    if (isKeyCode && code == KEY_RESIZE) {
      onResize();
      continue;
    }
    batch.push_back({isKeyCode, code});
  }
  // The terminal's answers to the detection are no keys; held keys whose time is up pass.
  const Clock::time_point now = Clock::now();
  enqueue(lateAnswerFilter_.filter(batch, now));
  enqueue(lateAnswerFilter_.expire(now));
  return batch.size();
}

void CursesTerminal::enqueue(const std::vector<CursesKey>& keys) {
  for (const CursesKey& key : keys) {
    if (typeahead_.size() >= kTypeaheadLimit) {
      // The oldest key goes, but never a break, which more keys typed after it must not undo.
      typeahead_.erase(isBreakKey(typeahead_.front()) ? typeahead_.begin() + 1
                                                      : typeahead_.begin());
    }
    typeahead_.push_back(key);
    ++keysRead_;
  }
}

bool CursesTerminal::waitForInput(const sigset_t& unblocked) {
  const int wake = signals::wakeFd();
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake, POLLIN, 0}};
  const nfds_t count = wake >= 0 ? 2 : 1;
  // Keys held back as the possible start of an answer are given up at their deadline.
  std::optional<timespec> timeout;
  if (const auto deadline = lateAnswerFilter_.deadline()) {
    const auto left = std::max(Clock::duration::zero(), *deadline - Clock::now());
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    timeout = timespec{static_cast<time_t>(seconds.count()),
                       static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
  }
  // SIGWINCH is blocked until ppoll() unblocks it atomically, so a resize that comes just before
  // the wait still wakes it (EINTR), and the next read applies it.
  const int ready = ::ppoll(fds, count, timeout ? &*timeout : nullptr, &unblocked);
  if (ready < 0) {
    if (errno == EINTR || errno == EAGAIN) return false;
    throw ExitRequest{exit_status::kHangup};
  }
  if (count == 2 && fds[1].revents != 0) signals::drainWake();
  if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
    throw ExitRequest{exit_status::kHangup};
  return (fds[0].revents & POLLIN) != 0;
}

void CursesTerminal::readKeys(bool block) {
  if (!active_) {
    if (block) throw BreakRequest{};  // nothing can come any more
    return;
  }
  std::optional<signals::SignalBlock> winch;
  if (block) winch.emplace(SIGWINCH);
  bool readable = false;
  for (;;) {
    checkSignals();
    const unsigned long before = keysRead_;
    resized_ = false;
    if (signals::takeResize()) applyWindowSize();
    const std::size_t read = drainCurses();
    if (readable && read == 0 && !resized_) {
      // Readable but nothing to read: the terminal is closed. Never loop on that.
      if (++emptyReads_ >= kEmptyReadLimit) throw ExitRequest{exit_status::kHangup};
    } else if (read > 0 || resized_) {
      emptyReads_ = 0;
    }
    if (!block || keysRead_ != before || resized_) return;
    readable = waitForInput(winch->previous());
  }
}

std::optional<std::string> CursesTerminal::takeKey(bool block) {
  for (;;) {
    if (typeahead_.empty()) {
      if (block) present();
      readKeys(block);
      if (typeahead_.empty()) {
        if (!block) return std::nullopt;
        continue;  // a resize: show the display again and go on waiting
      }
    }
    const CursesKey key = typeahead_.front();
    typeahead_.pop_front();
    if (isBreakKey(key)) {
      typeahead_.clear();
      throw BreakRequest{};
    }
    const std::string text = keyText(key.code, key.isKeyCode);
    // While the window is too small nothing can be seen, so only Ctrl-C counts.
    if (!placement_.fits || text.empty()) continue;
    if (keys::isKey(text, keys::kCtrlP)) {
      // The screen as the user sees it: with the line being typed.
      host_->printScreen(previewCursor_ ? preview_ : *display_);
      continue;
    }
    return text;
  }
}

std::string CursesTerminal::waitKey() {
  return *takeKey(true);
}

void CursesTerminal::waitReportKey() {
  // A report that cannot be seen is not waited for: nothing but Ctrl-C could end the wait.
  if (!placement_.fits) return;
  waitKey();
}

std::string CursesTerminal::pollKey() {
  presentIfDue(Clock::now());
  return takeKey(false).value_or(std::string{});
}

void CursesTerminal::checkBreak() {
  checkSignals();
  const Clock::time_point now = Clock::now();
  if (now - lastKeyCheck_ >= kKeyCheckInterval) {
    lastKeyCheck_ = now;
    readKeys(false);
    if (std::any_of(typeahead_.begin(), typeahead_.end(), isBreakKey)) {
      typeahead_.clear();
      throw BreakRequest{};
    }
  }
  presentIfDue(now);
}

void CursesTerminal::discardTypeahead() {
  typeahead_.clear();
  if (active_) ::flushinp();
}

// ---- line editing ----

std::string CursesTerminal::readLine() {
  // The preview replaces the model on screen only while the line is typed, however it ends.
  struct PreviewEnd {
    CursesTerminal& terminal;
    ~PreviewEnd() {
      terminal.previewCursor_.reset();
      terminal.stale_ = true;
    }
  } previewEnd{*this};

  LineEditor editor;
  for (;;) {
    previewCursor_ = previewEcho(*display_, editor.text(), editor.position(), preview_);
    stale_ = true;
    const std::string key = *takeKey(true);
    switch (editor.apply(key)) {
      case LineEditor::Result::Done:
        return editor.text();
      case LineEditor::Result::Refused:
        ::beep();
        break;
      case LineEditor::Result::Editing:
        break;
    }
  }
}

// ---- shutdown ----

void CursesTerminal::shutdown() {
  if (!active_) return;
  active_ = false;
  graphics_.shutdown();
  // endwin() restores the modes the terminal had before and leaves the alternate screen.
  ::endwin();
  ::delscreen(curses_);
  curses_ = nullptr;
  // The alternate screen is gone with its contents; the last screen is written again so that it
  // stays visible above the shell's prompt.
  if (display_ != nullptr) {
    const std::string out = screenLeftBehind(*display_, cellForm_);
    std::fwrite(out.data(), 1, out.size(), stdout);
  }
  std::fflush(stdout);
}

}  // namespace console
