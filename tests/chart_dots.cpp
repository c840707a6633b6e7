// Where a chart's display list puts its frame and its spur lines, for the end-to-end tests that
// look at the chart in a real terminal. Reads a mixchart session's answers from stdin, one a line
// (a line holding only Ctrl-P is the print-screen key), runs it on a scripted terminal and, at the
// first print-screen key on a chart, writes "frame X1 Y1 X2 Y2" (the frame box's dot corners)
// and one "spur X Y" line for each dot of a spur line that is set on the screen.
#include <cstdio>
#include <iostream>
#include <string>

#include "console/frontend/graphics/braille_view.h"
#include "console/testing/console_fixture.h"
#include "mixchart/screens.h"

namespace {

class DotWriter final : public console::ImageSink {
 public:
  void saveGraphics(const console::GraphicsScreen& screen) override {
    if (written_) return;
    written_ = true;
    const auto& list = screen.displayList();
    for (const console::DrawnElement& e : list) {
      if (e.kind == console::DrawnElement::Kind::Box && e.tag.role == console::DrawRole::Frame) {
        std::printf("frame %d %d %d %d\n", static_cast<int>(e.dot1.x), static_cast<int>(e.dot1.y),
                    static_cast<int>(e.dot2.x), static_cast<int>(e.dot2.y));
      }
    }
    const std::vector<int> owners = console::graphics::dotOwners(screen);
    for (int y = 0; y < console::GraphicsScreen::kHeight; ++y) {
      for (int x = 0; x < console::GraphicsScreen::kWidth; ++x) {
        const int owner = owners[static_cast<std::size_t>(y * console::GraphicsScreen::kWidth + x)];
        if (owner < 0 || !screen.dot(x, y)) continue;
        if (list[static_cast<std::size_t>(owner)].tag.role == console::DrawRole::SpurLine) {
          std::printf("spur %d %d\n", x, y);
        }
      }
    }
  }

 private:
  bool written_ = false;
};

}  // namespace

int main() {
  DotWriter dots;
  console::testing::ConsoleFixture fixture({}, &dots);
  for (std::string line; std::getline(std::cin, line);) fixture.terminal.addLine(line);
  try {
    mixchart::runProgram(fixture.console);
  } catch (const console::BreakRequest&) {
    // The end of the answers.
  }
  return 0;
}
