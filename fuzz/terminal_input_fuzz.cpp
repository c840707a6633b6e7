// Fuzz target of the terminal front end's key decoding and line editing: any sequence of keys as
// curses could give them, among them the terminal's answers to the start-up queries, at any cursor
// position on either screen. The first two bytes place the cursor (row 1-25, column 1-80) and the
// third chooses the screen; then every three bytes are one key: the low bit of the first marks a
// curses key code (KEY_MIN to KEY_MAX), the next two bytes give the code; a character whose first
// byte has bits 1 and 2 set is instead a whole answer (device attributes, window sizes, graphics
// attributes or kitty's) of a shape and parameters the next two bytes choose.
//
// The keys go through the answer filter as the terminal reads them: the filter passes the same
// keys whether they come in one read, a key per read or reads of any other size, and where no
// other key is an ESC exactly the keys that are no answer. Every key text that passes must be one
// the old keyboard could give, the typed line stays printable ASCII within the longest line, and
// the preview of the line shows the character at the edit position where it says, without
// touching the display it was made from; the row it stands on renders one character per cell.
#include <curses.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/frontend/graphics/terminal_answers.h"
#include "console/frontend/terminal_input.h"
#include "console/model/cell_render.h"
#include "console/model/keys.h"
#include "fuzz/fuzz_check.h"

namespace {

using console::CursesKey;
using console::graphics::LateAnswerFilter;
using console::keys::kLongestLine;

// Parameters of every kind an answer may carry: empty, signed, overlong numbers; up to 39 of them
// (answers far over 64 bytes).
std::string answerParameters(unsigned choice) {
  static const char* const kFields[] = {"",    "0",  "4",          "-5",
                                        "+12", "62", "2147483647", "99999999999999999999"};
  std::string text;
  const unsigned count = choice % 40;
  for (unsigned k = 0; k < count; ++k) {
    if (k > 0) text += ';';
    text += kFields[(choice / 40 + k * 3) % 8];
  }
  return text;
}

std::string answer(unsigned shape, unsigned choice) {
  switch (shape % 4) {
    case 0:
      return "\x1B[?" + answerParameters(choice) + "c";
    case 1:
      return "\x1B[" + answerParameters(choice) + "t";
    case 2:
      return "\x1B[?" + answerParameters(choice) + "S";
    default: {
      std::string text = "\x1B_G";
      for (unsigned k = 0; k < choice % 700; ++k)
        text += static_cast<char>(0x20 + (k * 31 + choice) % 95);
      return text + "\x1B\\";
    }
  }
}

// What passes a filter that is on from t0 for 3 s, given the keys in reads of `perRead` keys, all
// at t0, and what it still holds once its time is up.
std::vector<CursesKey> filtered(const std::vector<CursesKey>& keys, std::size_t perRead) {
  const LateAnswerFilter::Clock::time_point t0{};
  LateAnswerFilter filter(t0 + std::chrono::seconds(3));
  std::vector<CursesKey> out;
  for (std::size_t i = 0; i < keys.size(); i += perRead) {
    const std::vector<CursesKey> read(
        keys.begin() + static_cast<std::ptrdiff_t>(i),
        keys.begin() + static_cast<std::ptrdiff_t>(std::min(i + perRead, keys.size())));
    const std::vector<CursesKey> passed = filter.filter(read, t0);
    out.insert(out.end(), passed.begin(), passed.end());
  }
  const std::vector<CursesKey> rest = filter.expire(t0 + std::chrono::seconds(3));
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

void checkKeyText(const std::string& text, int code, bool isKeyCode) {
  fuzz::require(text.size() <= 2, "a key text has at most two characters");
  if (text.size() == 2) {
    fuzz::require(text[0] == '\0' && text[1] != '\0', "a two-character key is NUL and a scan code");
  } else if (text.size() == 1 && isKeyCode) {
    fuzz::require(text[0] == console::keys::kEnter || text[0] == console::keys::kBackspace,
                  "a curses key code gives one character only for Enter and Backspace");
  } else if (text.size() == 1 && code > 0x7F) {
    // A character beyond ASCII is its code on the old machine, which stands for that character.
    const std::string shown = console::characterUtf8(static_cast<unsigned char>(text[0]));
    fuzz::require(console::firstCodePoint(shown) == static_cast<char32_t>(code),
                  "a character beyond ASCII comes back as itself", text);
  }
}

void checkLine(const console::LineEditor& editor) {
  const std::string& text = editor.text();
  fuzz::require(text.size() <= kLongestLine, "the line holds at most the longest line", text);
  fuzz::require(editor.position() <= text.size(), "the edit position lies within the line", text);
  for (const char ch : text) fuzz::require(ch >= 0x20 && ch < 0x7F, "printable ASCII only", text);
}

void checkPreview(const console::Display& display, const console::LineEditor& editor, bool render) {
  console::Display preview;
  const console::ScreenPosition at =
      console::previewEcho(display, editor.text(), editor.position(), preview);
  fuzz::require(
      at.row >= 1 && at.row <= console::kRows && at.column >= 1 && at.column <= console::kColumns,
      "the preview position lies on the screen");
  if (editor.position() < editor.text().size()) {
    fuzz::require(preview.text.cell(at.row, at.column) ==
                      static_cast<unsigned char>(editor.text()[editor.position()]),
                  "the preview shows the character at the edit position", editor.text());
  }
  if (!render) return;
  // The row as the terminal shows it: one character per cell, ASCII in the ASCII form.
  for (int column = 1; column <= console::kColumns; ++column) {
    const std::string shown = console::renderCell(preview, at.row, column);
    fuzz::require(console::firstCodePoint(shown) != 0xFFFD, "a cell is one character", shown);
    if (preview.mode != console::ScreenMode::Graphics) continue;
    const std::string ascii =
        console::renderCell(preview, at.row, column, console::CellForm::Ascii);
    fuzz::require(ascii.size() == 1 && ascii[0] >= 0x20 && ascii[0] < 0x7F,
                  "the ASCII form is printable ASCII", ascii);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  console::Display display;
  display.mode = data[2] % 2 == 0 ? console::ScreenMode::Text : console::ScreenMode::Graphics;
  if (display.mode == console::ScreenMode::Graphics)
    display.text.setCellObserver(&display.graphics);
  display.text.locate(1 + data[0] % console::kRows, 1 + data[1] % console::kColumns);
  const int row = display.text.row(), column = display.text.column();

  std::vector<CursesKey> keys, noAnswers;
  bool otherEsc = false;
  for (std::size_t i = 3; i + 3 <= size; i += 3) {
    const bool isKeyCode = (data[i] & 1u) != 0;
    if (!isKeyCode && (data[i] & 6u) == 6u) {
      for (const char c : answer(data[i + 1], data[i + 2])) {
        keys.push_back({false, static_cast<unsigned char>(c)});
      }
      continue;
    }
    const int value = data[i + 1] | (data[i + 2] << 8);
    const CursesKey key{isKeyCode, isKeyCode ? KEY_MIN + value % (KEY_MAX - KEY_MIN + 1) : value};
    keys.push_back(key);
    noAnswers.push_back(key);
    otherEsc = otherEsc || key == CursesKey{false, console::keys::kEsc};
  }
  const std::vector<CursesKey> passed = filtered(keys, keys.size() + 1);
  fuzz::require(filtered(keys, 1) == passed && filtered(keys, 1 + data[0] % 7) == passed,
                "the filter passes the same keys however they are read");
  if (!otherEsc) fuzz::require(passed == noAnswers, "every answer is dropped, every key passes");

  console::LineEditor editor;
  for (std::size_t n = 0; n < passed.size(); ++n) {
    const bool isKeyCode = passed[n].isKeyCode;
    const int code = passed[n].code;
    const std::string key = console::keyText(code, isKeyCode);
    checkKeyText(key, code, isKeyCode);

    const std::string before = editor.text();
    const auto result = editor.apply(key);
    checkLine(editor);
    if (result == console::LineEditor::Result::Refused) {
      fuzz::require(before.size() == kLongestLine && editor.text() == before,
                    "only a full line refuses a key, and stays as it was", before);
    }
    if (result == console::LineEditor::Result::Done) {
      fuzz::require(key == "\r" || key == "\n", "only Enter ends the line", key);
    }
    checkPreview(display, editor, n + 1 == passed.size());
  }
  fuzz::require(display.text.row() == row && display.text.column() == column,
                "the preview leaves the display's cursor alone");
  for (int r = 1; r <= console::kRows; ++r) {
    fuzz::require(display.text.rowText(r) == std::string(console::kColumns, ' '),
                  "the preview leaves the display's cells alone");
  }
  return 0;
}
