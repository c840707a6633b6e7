// The chart before its spur lines: the graphics screen, the heading, scales and captions, the
// world window, the frame with its dashed grid and the filter outlines.
//
// The chart never wraps or scrolls: every text item is written so that it ends by column 80. A
// number too long for its place is moved left until it ends at column 80 (only the numbers at
// column 73 can be that long); any other text that would pass column 80 is cut there.
#include <string>
#include <string_view>

#include "mixchart/chart.h"

namespace mixchart {
namespace {

using console::DrawRole;
using console::DrawTag;
using console::End;
using console::Point;

constexpr std::uint16_t kVerticalGrid = 0xF0F0;
constexpr std::uint16_t kHorizontalGrid = 0xFF00;

// The text at (row, column), cut at column 80.
void writeAt(console::Console& console, int row, int column, std::string_view text) {
  console.locate(row, column);
  console.print(text.substr(0, static_cast<std::size_t>(console::kColumns + 1 - column)),
                End::None);
}

// A number at (row, column), or further left so that it ends at column 80.
void writeNumberAt(console::Console& console, int row, int column, float value) {
  const std::string text = console::itemText(value);
  const int room = console::kColumns + 1 - column;
  const int length = static_cast<int>(text.size());
  writeAt(console, row, length > room ? console::kColumns + 1 - length : column, text);
}

void writeTexts(const State& state, console::Console& console) {
  console.setDrawTag(DrawTag{DrawRole::Heading});
  writeAt(console, 1, 35, state.modeTitle);
  writeAt(console, 2, 25,
          state.fixedCaption + console::itemText(state.fixedFreq) +
              "  N+M<=" + console::itemText(state.maxOrder) + "  " + state.formulaText);
  if (state.filterCount == 1 || state.filterCount == 2) {
    writeAt(console, 3, 25,
            "FILTERS: Fc=" + console::itemText(state.filterCenter) +
                " BW1=" + console::itemText(state.bandwidth1) +
                " BW2=" + console::itemText(state.bandwidth2));
  }
  console.setDrawTag(DrawTag{DrawRole::Scale});
  writeAt(console, 25, 30, state.secondCaption);
  writeNumberAt(console, 25, 19, state.secondLeft);
  writeNumberAt(console, 25, 73, state.secondRight);
  writeNumberAt(console, 25, 46, state.secondMid);
  writeNumberAt(console, 23, 19, state.plotMin);
  writeAt(console, 24, 19, std::string(58, '-'));
  writeNumberAt(console, 23, 73, state.plotMax);
  writeNumberAt(console, 23, 46, state.plotMid);
  writeNumberAt(console, 22, 17, -state.spurDelta);
  writeNumberAt(console, 4, 17, state.spurDelta);
  writeNumberAt(console, 13, 18, 0);
  writeAt(console, 23, 30, state.variableWord + " FREQ");
  writeAt(console, 23, 56, "(X AXIS FREQ)");
  console.newLine();
  constexpr std::string_view kSpur = "SPUR";
  for (std::size_t i = 0; i < kSpur.size(); ++i) {
    writeAt(console, 6 + static_cast<int>(i), 19, kSpur.substr(i, 1));
  }
  constexpr std::string_view kDelta = "DELTA";
  for (std::size_t i = 0; i < kDelta.size(); ++i) {
    writeAt(console, 15 + static_cast<int>(i), 19, kDelta.substr(i, 1));
  }
  console.setDrawTag(DrawTag{DrawRole::Legend});
  writeAt(console, 1, 4, "N");
  writeAt(console, 1, 8, "M");
}

void drawOutline(console::Console& console, const Outline& o) {
  const double xLow = o.xLow;
  const double xHigh = o.xHigh;
  console.drawLine(Point{xLow, o.yTop}, Point{xHigh, 50});
  console.drawLine(Point{xHigh, 50}, Point{xHigh, o.yBottom});
  console.drawLine(Point{xHigh, o.yBottom}, Point{xLow, 50});
  console.drawLine(Point{xLow, 50}, Point{xLow, o.yTop});
}

}  // namespace

void drawChartFrame(const State& state, console::Console& console) {
  console.setScreenMode(2);
  writeTexts(state, console);
  console.setWorldWindow(-40, -20, 110, 120, false);
  console.setDrawTag(DrawTag{DrawRole::Frame});
  console.drawBox(Point{0, 0}, Point{100, 100});
  console.setDrawTag(DrawTag{DrawRole::Grid});
  for (int i = 1; i <= 9; ++i) {
    const double x = 10 * i;
    console.drawLine(Point{x, 0}, Point{x, 100}, 1, kVerticalGrid);
  }
  for (int i = 1; i <= 9; ++i) {
    const double y = 10 * i;
    console.drawLine(Point{0, y}, Point{100, y}, 1, kHorizontalGrid);
  }
  console.setDrawTag(DrawTag{DrawRole::FilterOutline});
  if (state.filterCount == 1 || state.filterCount == 2) drawOutline(console, state.outline1);
  if (state.filterCount == 2) drawOutline(console, state.outline2);
}

}  // namespace mixchart
