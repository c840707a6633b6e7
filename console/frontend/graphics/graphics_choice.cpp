// The choice of how the graphics screen is shown in the terminal.
#include "console/frontend/graphics/graphics_choice.h"

#include <algorithm>
#include <string_view>

#include "console/model/text_screen.h"
#include "console/render/picture.h"

namespace console::graphics {
namespace {

// Picks how the graphics screen is shown, working only on the values passed in and keeping nothing
// between calls. shouldQuery tells whether asking the terminal can be of use; chooseGraphics then
// takes the answers, or none, together with the window's cell size. It starts from a text form,
// lets the override or the answers replace it, and goes back to text when a picture would have no
// usable cell. Both parse the override alike, so an unset or unknown value counts as no override.
bool set(const char* value) {
  return value != nullptr && *value != '\0';
}

GraphicsForm textForm(bool utf8) {
  return utf8 ? GraphicsForm::Braille : GraphicsForm::Ascii;
}

bool isPicture(GraphicsForm form) {
  return form == GraphicsForm::Sixel || form == GraphicsForm::Kitty;
}

}  // namespace

std::optional<GraphicsForm> parseGraphicsForm(std::string_view text) {
  if (text == "sixel") return GraphicsForm::Sixel;
  if (text == "kitty") return GraphicsForm::Kitty;
  if (text == "braille") return GraphicsForm::Braille;
  if (text == "ascii") return GraphicsForm::Ascii;
  return std::nullopt;
}

bool usableCell(CellPixels cell) {
  if (cell.width < 1 || cell.width > kMaxCellPixels) return false;
  if (cell.height < 1 || cell.height > kMaxCellPixels) return false;
  const long long width = static_cast<long long>(kColumns) * cell.width;
  const long long height = static_cast<long long>(kRows) * cell.height;
  // Both sides can fit while the whole does not: 200x600 cells give 16000 x 15000, or 240,000,000
  // pixels against a limit of 16,777,216.
  return width <= render::kMaxPictureSide && height <= render::kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

bool insideMultiplexer(const GraphicsEnvironment& environment) {
  if (set(environment.tmux) || set(environment.screen)) return true;
  const std::string_view term = environment.term != nullptr ? environment.term : "";
  return term.starts_with("screen") || term.starts_with("tmux");
}

bool shouldQuery(const GraphicsEnvironment& environment) {
  if (insideMultiplexer(environment)) return false;
  const std::string_view term = environment.term != nullptr ? environment.term : "";
  if (term == "linux") return false;
  const std::optional<GraphicsForm> forced =
      parseGraphicsForm(environment.override != nullptr ? environment.override : "");
  // A forced sixel or kitty is still worth a query, since the answers can supply the cell size and
  // the colour registers.
  return !forced || isPicture(*forced);
}

GraphicsSetup chooseGraphics(const GraphicsEnvironment& environment, bool utf8,
                             const std::optional<TerminalAnswers>& answers, CellPixels ioctlCell) {
  GraphicsSetup setup;
  setup.form = textForm(utf8);
  const std::optional<GraphicsForm> forced =
      parseGraphicsForm(environment.override != nullptr ? environment.override : "");
  // An override wins even inside a multiplexer and whatever protocols the answers report.
  if (forced) {
    setup.form = *forced;
  } else if (!insideMultiplexer(environment) && answers) {
    if (answers->kitty) {
      setup.form = GraphicsForm::Kitty;
    } else if (answers->sixel) {
      setup.form = GraphicsForm::Sixel;
    }
  }
  if (answers && answers->colourRegisters) {
    // Registers beyond 256 add nothing: a sixel palette has at most 256 entries.
    setup.colourRegisters = std::clamp(*answers->colourRegisters, 2, 256);
  }
  if (usableCell(ioctlCell)) {
    setup.cell = ioctlCell;
  } else if (answers && answers->cellPixels && usableCell(*answers->cellPixels)) {
    setup.cell = *answers->cellPixels;
  }
  // This comes last because setup.cell stays zero when neither source is usable, and a forced
  // picture form has to fall back as well.
  if (isPicture(setup.form) && !usableCell(setup.cell)) {
    setup.form = textForm(utf8);
  }
  return setup;
}

}  // namespace console::graphics
