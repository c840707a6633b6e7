// How the terminal front end shows the graphics screen, chosen once at start from the
// environment and the terminal's answers to the detection queries: pure logic, no I/O.
#pragma once

#include <optional>
#include <string_view>

#include "console/frontend/graphics/terminal_answers.h"

namespace console::graphics {

enum class GraphicsForm { Ascii, Braille, Sixel, Kitty };

// What RFCALC_GRAPHICS names: "sixel", "kitty", "braille" or "ascii"; nothing for any other text.
std::optional<GraphicsForm> parseGraphicsForm(std::string_view text);

// The environment variables the choice looks at; nullptr for one that is unset.
struct GraphicsEnvironment {
  const char* term = nullptr;
  const char* tmux = nullptr;      // TMUX
  const char* screen = nullptr;    // STY
  const char* override = nullptr;  // RFCALC_GRAPHICS
};

// Inside tmux or screen, which pass neither picture protocol here (tmux even turns the kitty
// query into the pane's title).
bool insideMultiplexer(const GraphicsEnvironment& environment);

// Whether to send the detection queries: not inside a multiplexer, not on the Linux console
// (which would print the kitty query as text), and not when the variable already names a text
// form.
bool shouldQuery(const GraphicsEnvironment& environment);

// The cells a picture is drawn for: 1 to kMaxCellPixels pixels each way, and the picture of the
// 80x25 screen in them at most kMaxPictureSide pixels a side (as the batch commands allow) and
// kMaxPicturePixels in all, which keeps rendering and encoding it well under 256 MB. A terminal
// that reports anything else gets the text form.
inline constexpr int kMaxCellPixels = 1000;
inline constexpr long long kMaxPicturePixels = 16LL * 1024 * 1024;
bool usableCell(CellPixels cell);

struct GraphicsSetup {
  GraphicsForm form = GraphicsForm::Braille;
  int colourRegisters = 16;  // for sixel: what the terminal said, 16 when it said nothing
  CellPixels cell;           // zero when unknown
};

// The form: RFCALC_GRAPHICS when it names one; otherwise the text form inside a multiplexer, kitty
// or sixel when the terminal answered so, the text form else. The text form is braille in a UTF-8
// locale and ASCII otherwise. A picture needs a usable cell size in pixels: from `ioctlCell` (the
// window's pixel size divided by its cells) when usable, else from the answer to CSI 16 t; without
// either, a picture form falls back to the text form.
GraphicsSetup chooseGraphics(const GraphicsEnvironment& environment, bool utf8,
                             const std::optional<TerminalAnswers>& answers, CellPixels ioctlCell);

}  // namespace console::graphics
