// Tests of the terminal front end's parts that need no terminal: key texts, line editing and the
// preview of a line being typed.
#define NCURSES_NOMACROS
#include "console/frontend/terminal_input.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/model/cell_render.h"
#include "console/model/keys.h"

namespace console {
namespace {

using keys::scanKey;

// The scan codes are written as plain numbers rather than taken from keys::scan, so a wrong
// constant there shows up as a failure here. F13 and the mouse stand for curses keys without an
// old counterpart and must give an empty text.
TEST(KeyText, KeysAsTheOldKeyboardGaveThem) {
  struct Case {
    int code;
    bool isKeyCode;
    std::string text;
  };
  const std::vector<Case> cases = {
      {'\r', false, "\r"},
      {'\n', false, "\n"},
      {0x7F, false, "\b"},
      {'\b', false, "\b"},
      {KEY_BACKSPACE, true, "\b"},
      {KEY_ENTER, true, "\r"},
      {'a', false, "a"},
      {'~', false, "~"},
      {' ', false, " "},
      {0x03, false, "\x03"},
      {0x10, false, "\x10"},
      {0x1B, false, "\x1B"},
      {'\t', false, "\t"},
      {0, false, scanKey(3)},
      {KEY_F(1), true, scanKey(59)},
      {KEY_F(10), true, scanKey(68)},
      {KEY_F(11), true, scanKey(133)},
      {KEY_F(12), true, scanKey(134)},
      {KEY_HOME, true, scanKey(71)},
      {KEY_UP, true, scanKey(72)},
      {KEY_PPAGE, true, scanKey(73)},
      {KEY_LEFT, true, scanKey(75)},
      {KEY_RIGHT, true, scanKey(77)},
      {KEY_END, true, scanKey(79)},
      {KEY_DOWN, true, scanKey(80)},
      {KEY_NPAGE, true, scanKey(81)},
      {KEY_IC, true, scanKey(82)},
      {KEY_DC, true, scanKey(83)},
      {KEY_BTAB, true, scanKey(15)},
      {KEY_F(13), true, ""},
      {KEY_MOUSE, true, ""},
      {0x20AC, false, ""},  // the euro sign: not on the old machine
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keyText(c.code, c.isKeyCode), c.text) << "code " << c.code << " " << c.isKeyCode;
  }
}

TEST(KeyText, CharactersBeyondAsciiAsTheirOldCode) {
  // keyText() finds the old code by searching what characterUtf8() gives for the codes from 128
  // up, so the expectation holds only once 0x82 is rendered as e acute.
  if (characterUtf8(0x82) != "\u00E9") GTEST_SKIP() << "cells beyond ASCII not mapped yet";
  EXPECT_EQ(keyText(0xE9, false), "\x82");  // e acute
}

TEST(FirstCodePoint, DecodesOneUtf8SequenceOrGivesTheReplacement) {
  struct Case {
    std::string text;
    char32_t expected;
  };
  const std::vector<Case> cases = {
      {"A", U'A'},
      {"Ab", U'A'},
      {"\u00E9x", U'\u00E9'},
      {"\u2591", U'\u2591'},
      {"\U0001F600", U'\U0001F600'},
      {"", 0xFFFD},
      {"\x80", 0xFFFD},      // a continuation byte first
      {"\xFF", 0xFFFD},      // no UTF-8 lead byte
      {"\xC3", 0xFFFD},      // cut short
      {"\xE2\x96", 0xFFFD},  // cut short
      {"\xC3(", 0xFFFD},     // not followed by a continuation byte
  };
  for (const Case& c : cases) {
    // PrintToString() escapes the broken bytes, which keeps a failure message readable.
    EXPECT_EQ(firstCodePoint(c.text), c.expected) << ::testing::PrintToString(c.text);
  }
}

TEST(OldMachineCharacter, GivesTheCodeOfTheOldCharacterSetOrNothing) {
  EXPECT_EQ(oldMachineCharacter(U'\u00C7'), "\x80");  // the first of the codes beyond ASCII
  EXPECT_EQ(oldMachineCharacter(U'\u00A0'), "\xFF");  // the last
  EXPECT_EQ(oldMachineCharacter(U'\u2591'), "\xB0");
  EXPECT_EQ(oldMachineCharacter(U'\u20AC'), "");
  // The search starts at 128, so plain ASCII finds nothing; keyText() handles those characters
  // before it gets there.
  EXPECT_EQ(oldMachineCharacter(U'A'), "");  // ASCII is not a code beyond it
}

// Each case runs against a small hand-made key table, so the result does not depend on the
// terminal or its description.
TEST(DecodeTypedKeys, DecodesKeysAsCursesWould) {
  // A terminal whose cursor keys send ESC O A and so on, and Insert ESC [ 2 ~.
  const KeyCodeLookup lookup = [](const std::string& sequence) {
    // Whole keys are tested before prefixes, because a sequence also starts with itself and would
    // otherwise be answered with -1.
    if (sequence == "\x1BOA") return KEY_UP;
    if (sequence == "\x1B[2~") return KEY_IC;
    if (std::string("\x1BOA").starts_with(sequence) ||
        std::string("\x1B[2~").starts_with(sequence)) {
      return -1;
    }
    return 0;
  };
  const auto chars = [](std::string_view text) {
    std::vector<CursesKey> keys;
    // The cast keeps bytes beyond 0x7F positive, as decodeTypedKeys() gives them.
    for (const char c : text) keys.push_back({false, static_cast<unsigned char>(c)});
    return keys;
  };
  const auto plus = [](std::vector<CursesKey> a, const std::vector<CursesKey>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* name;
    std::string bytes;
    bool utf8;
    std::vector<CursesKey> keys;
  };
  // In ESC [ 9 ~ the lookup answers -1 for ESC [ and 0 for ESC [ 9, so nothing matches and all
  // four bytes become characters. ESC [ 2 runs out of bytes while the answer is still -1, with the
  // same outcome. The literal "\x80" is split from "a" because the hex escape would otherwise
  // swallow the letter.
  const std::vector<Case> cases = {
      {"plain keys", "ab\r", true, chars("ab\r")},
      {"a cursor key", "a\x1BOAb", true, plus(plus(chars("a"), {{true, KEY_UP}}), chars("b"))},
      {"a key of four bytes", "\x1B[2~", true, {{true, KEY_IC}}},
      {"the start of a key cut off: Esc and its characters", "\x1B[2", true, chars("\x1B[2")},
      {"a sequence that is no key", "\x1B[9~", true, chars("\x1B[9~")},
      {"a lone Esc", "\x1B", true, chars("\x1B")},
      {"UTF-8 characters", "\xC3\xA9\xE2\x82\xAC", true, {{false, 0xE9}, {false, 0x20AC}}},
      {"bytes that start or continue no character are dropped",
       "\x80"
       "a\xC3",
       true, chars("a")},
      {"bytes beyond ASCII in another locale", "\xE9", false, {{false, 0xE9}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeTypedKeys(c.bytes, c.utf8, lookup), c.keys) << c.name;
  }
}

// Keys are given in the form keyText() produces: one character, or NUL and a scan code.
TEST(LineEditor, EditsTheTypedLine) {
  using R = LineEditor::Result;
  const std::string left = scanKey(75), right = scanKey(77), home = scanKey(71), end = scanKey(79),
                    del = scanKey(83);
  struct Case {
    std::vector<std::string> keys;
    std::string text;
    std::size_t position;
    R last;
  };
  // For "a", "c", Left, "b" the position goes 1, 2, 1 and the insertion ends at 2 with "abc".
  // Moves and deletions at either end of the line must do nothing. The row with the tab checks
  // ignored keys: 0x7F is among them because keyText() has already turned a typed one into a
  // backspace, and scan code 72 is the Up key.
  const std::vector<Case> cases = {
      {{"1", "2", "3"}, "123", 3, R::Editing},
      {{"1", "2", "\r"}, "12", 2, R::Done},
      {{"1", "2", "\b", "3"}, "13", 2, R::Editing},
      {{"\b", "a"}, "a", 1, R::Editing},
      {{"a", "c", left, "b"}, "abc", 2, R::Editing},
      {{"b", "c", home, "a", end, "d"}, "abcd", 4, R::Editing},
      {{"a", "b", "c", home, del, del}, "c", 0, R::Editing},
      {{"a", del, right, right, "b"}, "ab", 2, R::Editing},
      {{"a", home, left, "\b", "x"}, "xa", 1, R::Editing},
      {{"a", "b", left, "\x1B", "c"}, "c", 1, R::Editing},
      {{"a", "\t", "\x03", "\x7F", "\xE9", scanKey(72), "b"}, "ab", 2, R::Editing},
      {{"1", "\n"}, "1", 1, R::Done},
  };
  for (const Case& c : cases) {
    LineEditor editor;
    R last = R::Editing;
    // Keeps the result of the last key alone, so a case that expects Done must end with its Enter.
    for (const std::string& key : c.keys) last = editor.apply(key);
    EXPECT_EQ(editor.text(), c.text);
    EXPECT_EQ(editor.position(), c.position) << c.text;
    EXPECT_EQ(last, c.last) << c.text;
  }
}

TEST(LineEditor, HoldsAtMost255Characters) {
  LineEditor editor;
  for (std::size_t i = 0; i < keys::kLongestLine; ++i) {
    ASSERT_EQ(editor.apply("x"), LineEditor::Result::Editing);
  }
  // The refused "y" must leave the text as it was; the next check compares the whole line, not
  // just its length.
  EXPECT_EQ(editor.apply("y"), LineEditor::Result::Refused);
  EXPECT_EQ(editor.text(), std::string(keys::kLongestLine, 'x'));
  // Removing one character makes room for exactly one more, so a refusal is not final.
  editor.apply("\b");
  EXPECT_EQ(editor.apply("y"), LineEditor::Result::Editing);
  EXPECT_EQ(editor.text().back(), 'y');
}

// Records whatever a screen tells its listener.
class CountingListener final : public ScreenListener {
 public:
  void charWritten(unsigned char, bool) override { ++events; }
  void lineEnded(bool) override { ++events; }
  void screenCleared() override { ++events; }
  // Counts calls of all three kinds together; the preview test needs it to stay at zero.
  int events = 0;
};

// Covers the three places where the position is hard to work out: the cursor waiting beyond column
// 80, a wrap, and a scroll that happens after the edit position was passed.
TEST(PreviewEcho, ShowsTheLineWhereTheEchoWillPutIt) {
  struct Case {
    int row, column;  // the cursor before the line
    std::string text;
    std::size_t position;
    ScreenPosition expected;
  };
  // From row 1, column 79, "a" and "b" fill columns 79 and 80 and "c" wraps to row 2, column 1,
  // leaving the cursor at column 2. The same text on row 24 scrolls at the wrap, so "c" stays on
  // row 24 while "a" moves up to row 23.
  const std::vector<Case> cases = {
      {1, 1, "", 0, {1, 1}},
      {1, 1, "abc", 3, {1, 4}},
      {1, 1, "abc", 1, {1, 2}},
      {1, 78, "abc", 3, {1, 80}},  // waiting beyond column 80: shown on column 80
      {1, 79, "abc", 1, {1, 80}},
      {1, 79, "abc", 2, {2, 1}},  // wrapped
      {1, 79, "abc", 3, {2, 2}},
      {24, 79, "abc", 3, {24, 2}},
      {24, 79, "abc", 0, {23, 79}},  // the wrap scrolled the start of the line up
      {25, 79, "abc", 0, {25, 79}},  // row 25 does not scroll
      {25, 79, "abc", 2, {24, 1}},   // a line end on row 25 lands on row 24
  };
  for (const Case& c : cases) {
    Display display;
    CountingListener listener;
    display.text.locate(c.row, c.column);
    // Attached after the cursor is placed, so that whatever it counts comes from previewEcho().
    display.text.setListener(&listener);
    Display preview;
    const ScreenPosition at = previewEcho(display, c.text, c.position, preview);
    EXPECT_EQ(at.row, c.expected.row) << c.row << "," << c.column << " " << c.position;
    EXPECT_EQ(at.column, c.expected.column) << c.row << "," << c.column << " " << c.position;
    // A position at the end of the text names no character, so there is no cell to compare.
    // Elsewhere the cell is read from the finished preview, which proves that the returned
    // position followed any scroll.
    if (c.position < c.text.size()) {
      EXPECT_EQ(preview.text.cell(at.row, at.column), c.text[c.position]);
    }
    // The model itself is untouched and hears nothing.
    EXPECT_EQ(listener.events, 0);
    EXPECT_EQ(display.text.row(), c.row);
    EXPECT_EQ(display.text.column(), c.column);
  }
}

TEST(PreviewEcho, DrawsGraphicsGlyphsOnlyIntoTheCopy) {
  // Draws one letter straight into a graphics screen to learn whether glyphs are drawn at all; if
  // not, the check of the copy below could not succeed.
  GraphicsScreen probe;
  probe.cellWritten(1, 1, 'A');
  bool glyphs = false;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) glyphs = glyphs || probe.dot(x, y);
  }
  if (!glyphs) GTEST_SKIP() << "graphics glyphs not drawn yet";

  Display display;
  display.mode = ScreenMode::Graphics;
  // Wires the text screen to its own graphics screen. Copying the display copies this pointer too,
  // so a preview that kept it would draw on the model, which is the mistake this test catches.
  display.text.setCellObserver(&display.graphics);
  Display preview;
  previewEcho(display, "A", 1, preview);
  bool inCopy = false, inModel = false;
  // The echoed letter lands in the top left cell, whose dots are 0 to 7 in both directions. One
  // lit dot is enough for the copy, while the model must have none.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      inCopy = inCopy || preview.graphics.dot(x, y);
      inModel = inModel || display.graphics.dot(x, y);
    }
  }
  EXPECT_TRUE(inCopy);
  EXPECT_FALSE(inModel);
}

}  // namespace
}  // namespace console
