// Tests of the choice of the graphics form from the environment and the terminal's answers.
#include "console/frontend/graphics/graphics_choice.h"

#include <gtest/gtest.h>

#include <vector>

namespace console::graphics {
namespace {

// Checks the choice logic mostly through tables: each row holds the inputs and the expected
// result, and one loop makes the calls. answered() builds the terminal's answers for the form and
// register tests, leaving registers and cell size empty unless given. The inputs are plain values,
// so no terminal or real environment variable is touched. The checks are EXPECTs, so a failing row
// does not keep the later ones from running, and the text streamed in the loops helps to find it.
TerminalAnswers answered(bool kitty, bool sixel, std::optional<int> registers = {},
                         std::optional<CellPixels> cell = {}) {
  TerminalAnswers a;
  a.attributesSeen = true;
  a.kitty = kitty;
  a.sixel = sixel;
  a.colourRegisters = registers;
  a.cellPixels = cell;
  return a;
}

TEST(GraphicsChoice, ParsesTheVariable) {
  EXPECT_EQ(parseGraphicsForm("sixel"), GraphicsForm::Sixel);
  EXPECT_EQ(parseGraphicsForm("kitty"), GraphicsForm::Kitty);
  EXPECT_EQ(parseGraphicsForm("braille"), GraphicsForm::Braille);
  EXPECT_EQ(parseGraphicsForm("ascii"), GraphicsForm::Ascii);
  // Matching is exact, so a capital letter makes the text unknown, and unknown text gives nullopt
  // just like the empty text used for an unset variable.
  EXPECT_EQ(parseGraphicsForm("Sixel"), std::nullopt);
  EXPECT_EQ(parseGraphicsForm(""), std::nullopt);
}

TEST(GraphicsChoice, QueriesOnlyWhereTheyAreSafeAndNeeded) {
  struct Case {
    GraphicsEnvironment environment;
    bool multiplexer;
    bool query;
  };
  // The environment's members stand in the order term, tmux, screen, override. In the last row a
  // forced sixel does not bring a query back, because the multiplexer check comes first.
  const std::vector<Case> cases = {
      {{"xterm", nullptr, nullptr, nullptr}, false, true},
      {{"xterm-256color", "/tmp/tmux-0/default,1,0", nullptr, nullptr}, true, false},
      {{"xterm", nullptr, "123.pts-0.host", nullptr}, true, false},
      {{"screen-256color", nullptr, nullptr, nullptr}, true, false},
      {{"tmux-256color", nullptr, nullptr, nullptr}, true, false},
      {{"xterm", "", "", nullptr}, false, true},  // set but empty counts as unset
      {{"linux", nullptr, nullptr, nullptr}, false, false},
      {{"xterm", nullptr, nullptr, "braille"}, false, false},
      {{"xterm", nullptr, nullptr, "ascii"}, false, false},
      {{"xterm", nullptr, nullptr, "sixel"}, false, true},
      {{"xterm", nullptr, nullptr, "nonsense"}, false, true},
      {{"tmux", nullptr, nullptr, "sixel"}, true, false},
  };
  for (const Case& c : cases) {
    const char* term = c.environment.term;
    EXPECT_EQ(insideMultiplexer(c.environment), c.multiplexer) << term;
    EXPECT_EQ(shouldQuery(c.environment), c.query) << term;
  }
}

TEST(GraphicsChoice, ChoosesTheForm) {
  const GraphicsEnvironment xterm{"xterm", nullptr, nullptr, nullptr};
  const GraphicsEnvironment tmux{"tmux-256color", "/tmp/t,1,0", nullptr, nullptr};
  // Only the override varies here; with a plain xterm the multiplexer check plays no part in the
  // forced cases.
  const auto forced = [](const char* value) {
    return GraphicsEnvironment{"xterm", nullptr, nullptr, value};
  };
  // This gives a picture of 720 x 425 pixels, well within the limits, so rows using it never lose
  // a picture form to the cell size.
  const CellPixels cell{9, 17};
  struct Case {
    const char* name;
    GraphicsEnvironment environment;
    bool utf8;
    std::optional<TerminalAnswers> answers;
    CellPixels ioctlCell;
    GraphicsForm form;
  };
  // nullopt means no answers were passed, TerminalAnswers{} means answers left at their defaults;
  // without an override both keep the text form. An ioctl cell of {} has zero sizes and is
  // unusable, so the answered cell decides. The 409x1310 window fails on its height, above 1000,
  // and the answered 8x16 takes over.
  const std::vector<Case> cases = {
      {"sixel terminal", xterm, true, answered(false, true), cell, GraphicsForm::Sixel},
      {"kitty wins over sixel", xterm, true, answered(true, true), cell, GraphicsForm::Kitty},
      {"neither", xterm, true, answered(false, false), cell, GraphicsForm::Braille},
      {"neither, not UTF-8", xterm, false, answered(false, false), cell, GraphicsForm::Ascii},
      {"a picture needs no UTF-8", xterm, false, answered(false, true), cell, GraphicsForm::Sixel},
      {"no answer at all", xterm, true, TerminalAnswers{}, cell, GraphicsForm::Braille},
      {"in tmux", tmux, true, std::nullopt, cell, GraphicsForm::Braille},
      {"cell size from CSI 16 t",
       xterm,
       true,
       answered(false, true, {}, CellPixels{8, 16}),
       {},
       GraphicsForm::Sixel},
      {"no cell size: no picture", xterm, true, answered(false, true), {}, GraphicsForm::Braille},
      {"forced braille", forced("braille"), true, std::nullopt, cell, GraphicsForm::Braille},
      {"forced ascii", forced("ascii"), true, std::nullopt, cell, GraphicsForm::Ascii},
      {"forced sixel", forced("sixel"), true, answered(false, false), cell, GraphicsForm::Sixel},
      {"forced kitty", forced("kitty"), true, std::nullopt, cell, GraphicsForm::Kitty},
      {"forced sixel, no cell size",
       forced("sixel"),
       true,
       std::nullopt,
       {},
       GraphicsForm::Braille},
      {"unknown value: detected", forced("png"), true, answered(false, true), cell,
       GraphicsForm::Sixel},
      {"an absurd cell size answered: no picture",
       xterm,
       true,
       answered(false, true, {}, CellPixels{2147483647, 2147483647}),
       {},
       GraphicsForm::Braille},
      {"a window of absurd pixels, a sane answer",
       xterm,
       true,
       answered(false, true, {}, CellPixels{8, 16}),
       {409, 1310},
       GraphicsForm::Sixel},
      {"forced sixel, a picture beyond the pixel limit",
       forced("sixel"),
       true,
       std::nullopt,
       {200, 600},
       GraphicsForm::Braille},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chooseGraphics(c.environment, c.utf8, c.answers, c.ioctlCell).form, c.form) << c.name;
  }
}

TEST(GraphicsChoice, ColourRegistersAndCellSize) {
  const GraphicsEnvironment xterm{"xterm", nullptr, nullptr, nullptr};
  EXPECT_EQ(chooseGraphics(xterm, true, answered(false, true), {9, 17}).colourRegisters, 16);
  // 1024 is clamped to 256 and 64 passes unchanged, being between 2 and 256; in the check above,
  // no register answer keeps the default of 16.
  EXPECT_EQ(chooseGraphics(xterm, true, answered(false, true, 1024), {9, 17}).colourRegisters, 256);
  EXPECT_EQ(chooseGraphics(xterm, true, answered(false, true, 64), {9, 17}).colourRegisters, 64);
  // The window's own pixel size wins over the answer.
  const GraphicsSetup setup =
      chooseGraphics(xterm, true, answered(false, true, {}, CellPixels{8, 16}), {9, 17});
  EXPECT_EQ(setup.cell, (CellPixels{9, 17}));
}

TEST(GraphicsChoice, CellSizesAPictureIsDrawnFor) {
  struct Case {
    CellPixels cell;
    bool usable;
  };
  // The screen's 80 columns and 25 rows multiply the cell, so a width of 204 gives 16320 and a
  // height of 655 gives 16375, both allowed, while 205 and 656 each give 16400. 100x80 makes
  // 16,000,000 pixels, just under the limit of 16,777,216. The huge cell is refused by the
  // per-cell bound before anything is multiplied.
  const std::vector<Case> cases = {
      {{9, 17}, true},     {{1, 1}, true},     {{0, 17}, false},
      {{9, 0}, false},     {{-9, 17}, false},  {{9, -17}, false},
      {{1001, 1}, false},  {{1, 1001}, false}, {{2147483647, 2147483647}, false},
      {{204, 40}, true},                       // 16320 pixels wide
      {{205, 40}, false},                      // 16400: beyond a side's limit
      {{1, 655}, true},                        // 16375 pixels high
      {{1, 656}, false},   {{100, 80}, true},  // 8000 x 2000
      {{200, 600}, false},  // 16000 x 15000: within each side, beyond the pixel count
  };
  for (const Case& c : cases) {
    EXPECT_EQ(usableCell(c.cell), c.usable) << c.cell.width << "x" << c.cell.height;
  }
}

}  // namespace
}  // namespace console::graphics
