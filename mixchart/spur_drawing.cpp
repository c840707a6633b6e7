// The drawing step of one spur product: the line between the first pair of edges it meets, a
// label at both of its ends and a line of the two-column legend at the left of the chart.
#include <array>
#include <cmath>
#include <string>

#include "console/model/checked_math.h"
#include "mixchart/chart.h"

namespace mixchart {
namespace {

using console::DrawRole;
using console::DrawTag;
using console::End;
using console::Point;
using console::storeReal;

enum class Edge { Left, Right, Top, Bottom };

struct EdgePair {
  Edge first;
  Edge second;
};

// The pairs in the order they are tried.
constexpr std::array<EdgePair, 6> kPairs = {{{Edge::Left, Edge::Right},
                                             {Edge::Left, Edge::Top},
                                             {Edge::Left, Edge::Bottom},
                                             {Edge::Right, Edge::Top},
                                             {Edge::Right, Edge::Bottom},
                                             {Edge::Top, Edge::Bottom}}};

constexpr float kRowSlope = 0.18f;
constexpr float kColumnSlope = 0.53f;

bool isHit(const State& state, Edge edge) {
  switch (edge) {
    case Edge::Left:
      return state.hitLeft == 1;
    case Edge::Right:
      return state.hitRight == 1;
    case Edge::Top:
      return state.hitTop == 1;
    case Edge::Bottom:
      break;
  }
  return state.hitBottom == 1;
}

Point pointOf(const State& state, Edge edge) {
  switch (edge) {
    case Edge::Left:
      return Point{0, state.leftY};
    case Edge::Right:
      return Point{100, state.rightY};
    case Edge::Top:
      return Point{state.topX, 100};
    case Edge::Bottom:
      break;
  }
  return Point{state.bottomX, 0};
}

// The label's cell: just outside the frame at the sides, on the frame at the top and bottom.
// The values are worked out in single precision and rounded half up.
void setLabelCell(State& state, Edge edge) {
  const auto rowOf = [](float y) {
    return halfUp(storeReal(22.0 - console::wide(kRowSlope) * console::wide(y)));
  };
  const auto columnOf = [](float x) {
    return halfUp(storeReal(console::wide(kColumnSlope) * console::wide(x) + 22.0));
  };
  switch (edge) {
    case Edge::Left:
      state.labelRow = rowOf(state.leftY);
      state.labelColumn = 21;
      return;
    case Edge::Right:
      state.labelRow = rowOf(state.rightY);
      state.labelColumn = 76;
      return;
    case Edge::Top:
      state.labelRow = 4;
      state.labelColumn = columnOf(state.topX);
      return;
    case Edge::Bottom:
      break;
  }
  state.labelRow = 22;
  state.labelColumn = columnOf(state.bottomX);
}

std::string labelText(float code) {
  return console::Console::characterFromCode(labelCharacter(code));
}

// The current product with its letter, for the display list.
DrawTag productTag(const State& state, DrawRole role, float code) {
  const auto letter = static_cast<unsigned char>(labelCharacter(code));
  return DrawTag{role, state.spurN, state.spurM, letter};
}

void writeLabel(State& state, console::Console& console, Edge edge) {
  setLabelCell(state, edge);
  console.setDrawTag(productTag(state, DrawRole::Label, state.labelCode));
  console.locate(console::toInteger(state.labelRow), console::toInteger(state.labelColumn));
  console.print(labelText(state.labelCode));
}

void writeLegend(State& state, console::Console& console) {
  const std::string letter = labelText(storeReal(console::wide(state.labelCode) - 1));
  const double n = state.spurN;
  const double m = state.spurM;
  console.setDrawTag(productTag(state, DrawRole::Legend, state.labelCode - 1));
  if (state.legendRow <= 24) {
    console.locate(console::toInteger(state.legendRow), 1);
    console.print(letter, End::None);
    console.printField("+##", n);
    console.print(" ", End::None);
    console.printField("+##", m);
  } else if (state.legendRow <= 48) {
    console.locate(console::toInteger(console::wide(state.legendRow) - 24), 10);
    console.print(letter, End::None);
    console.printField("+##", n);
    console.printField("+##", m);
  } else {
    // The legend is full; the lines go on being drawn and lettered.
    console.setDrawTag(DrawTag{DrawRole::Legend});
    console.locate(25, 1);
    console.print("OUT OF SPACE!", End::None);
    return;
  }
  state.legendRow = storeReal(console::wide(state.legendRow) + 1);
}

}  // namespace

float halfUp(float value) {
  const double v = value;
  const double whole = std::floor(v);
  return storeReal(v - whole >= 0.5 ? whole + 1 : whole);
}

int labelCharacter(float code) {
  return code <= 255 ? console::toInteger(code) : kLabelPast255;
}

void drawSpurProduct(State& state, console::Console& console) {
  state.lineDrawn = 0;
  for (const EdgePair& pair : kPairs) {
    if (!isHit(state, pair.first) || !isHit(state, pair.second)) continue;
    console.setDrawTag(productTag(state, DrawRole::SpurLine, state.labelCode));
    console.drawLine(pointOf(state, pair.first), pointOf(state, pair.second));
    writeLabel(state, console, pair.first);
    writeLabel(state, console, pair.second);
    state.labelCode = storeReal(console::wide(state.labelCode) + 1);
    state.lineDrawn = 1;
    break;
  }
  if (state.lineDrawn == 1) writeLegend(state, console);
}

}  // namespace mixchart
