// Key texts, line editing, the echo preview and UTF-8 decoding of the terminal front end.
#define NCURSES_NOMACROS  // only the KEY_ codes are wanted from curses here
#include "console/frontend/terminal_input.h"

#include <curses.h>

#include <algorithm>
#include <optional>

#include "console/model/cell_render.h"
#include "console/model/keys.h"

namespace console {
namespace {

// Counts the scrolls of a preview screen and passes the cell changes on to its graphics screen.
class ScrollCounter final : public CellObserver {
 public:
  // A null next is allowed: previewEcho() passes one in text mode, and changes are then counted
  // but forwarded nowhere. The pointer is borrowed, so the screen behind it must outlive this
  // counter.
  explicit ScrollCounter(CellObserver* next) : next_(next) {}
  void cellWritten(int row, int column, unsigned char ch) override {
    if (next_ != nullptr) next_->cellWritten(row, column, ch);
  }
  void rowsScrolled() override {
    ++scrolls;
    if (next_ != nullptr) next_->rowsScrolled();
  }
  void cellsCleared() override {
    if (next_ != nullptr) next_->cellsCleared();
  }
  int scrolls = 0;

 private:
  CellObserver* next_;
};

// The scan code of a curses key code, or 0 for a key the old keyboard did not have.
int scanCodeOf(int code) {
  namespace scan = keys::scan;
  // Relies on F1 to F10 being consecutive in both numberings, so KEY_F(3) gives kF1 + 2. F11 and
  // F12 do not follow on from F10 in the old scan codes (68, then 133 and 134) and need cases of
  // their own.
  if (code >= KEY_F(1) && code <= KEY_F(10)) return scan::kF1 + code - KEY_F(1);
  switch (code) {
    case KEY_F(11):
      return scan::kF11;
    case KEY_F(12):
      return scan::kF12;
    case KEY_BTAB:
      return scan::kShiftTab;
    case KEY_HOME:
    case KEY_A1:
      return scan::kHome;
    case KEY_UP:
      return scan::kUp;
    case KEY_PPAGE:
    case KEY_A3:
      return scan::kPageUp;
    case KEY_LEFT:
      return scan::kLeft;
    case KEY_B2:
      return scan::kCentre;
    case KEY_RIGHT:
      return scan::kRight;
    case KEY_END:
    case KEY_C1:
      return scan::kEnd;
    case KEY_DOWN:
      return scan::kDown;
    case KEY_NPAGE:
    case KEY_C3:
      return scan::kPageDown;
    case KEY_IC:
      return scan::kInsert;
    case KEY_DC:
      return scan::kDelete;
    default:
      return 0;
  }
}

}  // namespace

// The lead byte fixes the length and supplies the top bits, then each continuation byte shifts in
// six more. For C3 A9 that is 0x03, then (0x03 << 6) | 0x29 = 0xE9. Bytes after the first sequence
// are ignored.
char32_t firstCodePoint(std::string_view text) {
  constexpr char32_t kInvalid = 0xFFFD;
  if (text.empty()) return kInvalid;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t cp = 0;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07u;
  } else {
    return kInvalid;
  }
  // Checked before the loop so that text[i] stays within the text when a sequence is cut short.
  if (text.size() < length) return kInvalid;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return kInvalid;
    cp = (cp << 6) | (next & 0x3Fu);
  }
  return cp;
}

std::vector<CursesKey> decodeTypedKeys(std::string_view bytes, bool utf8,
                                       const KeyCodeLookup& keyCodeOf) {
  std::vector<CursesKey> decoded;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // Grows the sequence one byte at a time and remembers the last length that named a key, so a
    // longer key wins over a shorter one that begins it.
    if (lead == keys::kEsc) {
      std::size_t length = 0;
      int code = 0;
      std::string sequence(1, bytes[i]);
      for (std::size_t end = i + 1; end < bytes.size() && sequence.size() < kLongestKeySequence;
           ++end) {
        sequence += bytes[end];
        const int found = keyCodeOf(sequence);
        // No key starts with this sequence, so further bytes cannot help; a shorter match found
        // earlier still counts.
        if (found == 0) break;
        if (found > 0) {
          length = sequence.size();
          code = found;
        }
      }
      // Without a match the ESC falls through and becomes an ordinary character, and the bytes
      // after it are decoded afresh on the next rounds.
      if (length > 0) {
        decoded.push_back({true, code});
        i += length;
        continue;
      }
    }
    if (!utf8 || lead < 0x80) {
      decoded.push_back({false, lead});
      ++i;
      continue;
    }
    std::size_t length = 1;
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
    }
    // substr() stops at the end of the bytes, so a character cut off there comes back as U+FFFD
    // and is dropped below.
    const char32_t cp = firstCodePoint(bytes.substr(i, length));
    if (length == 1 || cp == 0xFFFD) {
      // Skips one byte, not the length the lead byte announced: in C3 28 the "(" is still decoded
      // as a key.
      ++i;  // no character starts here
      continue;
    }
    decoded.push_back({false, static_cast<int>(cp)});
    i += length;
  }
  return decoded;
}

std::string oldMachineCharacter(char32_t cp) {
  const std::string typed = encodeUtf8(cp);
  // Searches the rendering table backwards, comparing UTF-8 texts; the lowest matching code wins.
  // The counter is an int because an unsigned char could not pass 255 to end the loop.
  for (int code = 128; code <= 255; ++code) {
    if (characterUtf8(static_cast<unsigned char>(code)) == typed) {
      return std::string(1, static_cast<char>(code));
    }
  }
  return {};
}

std::string keyText(int code, bool isKeyCode) {
  if (!isKeyCode) {
    // Carriage return, both backspace codes and NUL must be picked out before the general ASCII
    // test. A line feed passes through as itself, and LineEditor::apply() accepts it as Enter too.
    if (code == '\r') return std::string(1, keys::kEnter);
    if (code == '\b' || code == 0x7F) return std::string(1, keys::kBackspace);
    if (code == 0) return keys::scanKey(keys::scan::kCtrlAt);
    if (code > 0 && code < 0x7F) return std::string(1, static_cast<char>(code));
    if (code > 0x7F) return oldMachineCharacter(static_cast<char32_t>(code));
    return {};
  }
  if (code == KEY_ENTER) return std::string(1, keys::kEnter);
  if (code == KEY_BACKSPACE) return std::string(1, keys::kBackspace);
  const int scanCode = scanCodeOf(code);
  return scanCode != 0 ? keys::scanKey(scanCode) : std::string{};
}

// The size of the key tells its kind: one byte is a character, two bytes starting with NUL are a
// scan code. Anything else, including the empty text of an unknown key, changes nothing.
LineEditor::Result LineEditor::apply(std::string_view key) {
  if (key.size() == 1) {
    const auto ch = static_cast<unsigned char>(key[0]);
    if (ch == keys::kEnter || ch == '\n') return Result::Done;
    if (ch == keys::kBackspace) {
      if (position_ > 0) text_.erase(--position_, 1);
    } else if (ch == keys::kEsc) {
      text_.clear();
      position_ = 0;
    } else if (ch >= 0x20 && ch < 0x7F) {
      // A full line refuses insertion alone; moving, deleting and Enter still work, and the text
      // and position stay as they were.
      if (text_.size() >= keys::kLongestLine) return Result::Refused;
      text_.insert(position_++, 1, static_cast<char>(ch));
    }
    return Result::Editing;
  }
  if (key.size() == 2 && key[0] == '\0') {
    switch (static_cast<unsigned char>(key[1])) {
      case keys::scan::kHome:
        position_ = 0;
        break;
      case keys::scan::kEnd:
        position_ = text_.size();
        break;
      case keys::scan::kLeft:
        if (position_ > 0) --position_;
        break;
      case keys::scan::kRight:
        if (position_ < text_.size()) ++position_;
        break;
      case keys::scan::kDelete:
        if (position_ < text_.size()) text_.erase(position_, 1);
        break;
      default:
        break;
    }
  }
  return Result::Editing;
}

ScreenPosition previewEcho(const Display& display, std::string_view text, std::size_t position,
                           Display& preview) {
  // Works by really typing the text into a copy of the display, so wrapping and scrolling follow
  // the same rules as the echo.
  preview = display;
  // The copy must tell nobody: its listener and observer still point at the real display's.
  preview.text.setListener(nullptr);
  // Replaces the copied observer, which would otherwise draw the glyphs on the real graphics
  // screen. The counter forwards to the copy's own graphics instead.
  ScrollCounter counter(preview.mode == ScreenMode::Graphics ? &preview.graphics : nullptr);
  preview.text.setCellObserver(&counter);

  std::optional<ScreenPosition> at;
  int scrollsAt = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    preview.text.putChar(static_cast<unsigned char>(text[i]), true);
    if (i == position) {
      // The cursor now stands one past the character, hence the minus one; after a character on
      // column 80 it waits at 81, which gives 80.
      at = ScreenPosition{preview.text.row(), preview.text.column() - 1};
      scrollsAt = counter.scrolls;
    }
  }
  // The counter dies with this function while the preview lives on, so the pointer to it must be
  // cleared.
  preview.text.setCellObserver(nullptr);

  if (!at) return ScreenPosition{preview.text.row(), std::min(preview.text.column(), kColumns)};
  // Later characters may have scrolled rows 1-24 up under the edit position; row 25 stays.
  if (at->row <= kScrollRows) at->row = std::max(1, at->row - (counter.scrolls - scrollsAt));
  return *at;
}

}  // namespace console
