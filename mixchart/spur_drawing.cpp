// The drawing step of one spur product: the line between the first pair of edges it meets, a
// label at both of its ends and a line of the two-column legend at the left of the chart.
#include <cmath>
#include <string>

#include "console/model/cell_render.h"
#include "console/model/checked_math.h"
#include "mixchart/chart.h"

namespace mixchart {
namespace {

using console::DrawRole;
using console::DrawTag;
using console::End;
using console::Point;
using console::storeReal;
using console::wide;

constexpr float kRowSlope = 0.18f;
constexpr float kColumnSlope = 0.53f;

Point pointOf(const LineEnds& ends, Edge edge) {
  const EdgePoint p = chartPoint(ends, edge);
  return Point{p.x, p.y};
}

// The label's cell: just outside the frame at the sides, on the frame at the top and bottom.
// The values are worked out in single precision and rounded half up.
void setLabelCell(Lettering& lettering, const LineEnds& ends, Edge edge) {
  const auto rowOf = [](float y) { return halfUp(storeReal(22.0 - wide(kRowSlope) * wide(y))); };
  const auto columnOf = [](float x) {
    return halfUp(storeReal(wide(kColumnSlope) * wide(x) + 22.0));
  };
  switch (edge) {
    case Edge::Left:
      lettering.labelRow = rowOf(ends.leftY);
      lettering.labelColumn = 21;
      return;
    case Edge::Right:
      lettering.labelRow = rowOf(ends.rightY);
      lettering.labelColumn = 76;
      return;
    case Edge::Top:
      lettering.labelRow = 4;
      lettering.labelColumn = columnOf(ends.topX);
      return;
    case Edge::Bottom:
      break;
  }
  lettering.labelRow = 22;
  lettering.labelColumn = columnOf(ends.bottomX);
}

// The product of a line with its letter and level band, for the display list.
DrawTag productTag(const ChartLine& line, DrawRole role, float code, std::uint8_t levelBand) {
  const auto letter = static_cast<unsigned char>(labelCharacter(code));
  return DrawTag{role, line.n, line.m, letter, levelBand};
}

void writeLabel(Lettering& lettering, console::Console& console, const ChartLine& line, Edge edge,
                std::uint8_t levelBand) {
  setLabelCell(lettering, line.ends, edge);
  console.setDrawTag(productTag(line, DrawRole::Label, lettering.labelCode, levelBand));
  console.locate(console::toInteger(lettering.labelRow), console::toInteger(lettering.labelColumn));
  console.print(labelText(lettering.labelCode));
}

// The legend line of the line lettered `code`.
void writeLegend(Lettering& lettering, console::Console& console, const ChartLine& line, float code,
                 std::uint8_t levelBand) {
  const std::string letter = labelText(code);
  const double n = line.n;
  const double m = line.m;
  console.setDrawTag(productTag(line, DrawRole::Legend, code, levelBand));
  if (lettering.legendRow <= 24) {
    console.locate(console::toInteger(lettering.legendRow), 1);
    console.print(letter, End::None);
    console.printField("+##", n);
    console.print(" ", End::None);
    console.printField("+##", m);
  } else if (lettering.legendRow <= 48) {
    console.locate(console::toInteger(wide(lettering.legendRow) - 24), 10);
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
  lettering.legendRow = storeReal(wide(lettering.legendRow) + 1);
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

std::string labelText(float code) {
  return console::Console::characterFromCode(labelCharacter(code));
}

std::string labelUtf8(float code) {
  return console::characterUtf8(static_cast<unsigned char>(labelCharacter(code)));
}

float nextLabelCode(float code) {
  return storeReal(wide(code) + 1);
}

bool drawSpurProduct(Lettering& lettering, console::Console& console, const ChartLine& line,
                     std::uint8_t levelBand) {
  if (!line.segment) return false;
  const Segment& pair = *line.segment;
  console.setDrawTag(productTag(line, DrawRole::SpurLine, lettering.labelCode, levelBand));
  console.drawLine(pointOf(line.ends, pair.first), pointOf(line.ends, pair.second));
  writeLabel(lettering, console, line, pair.first, levelBand);
  writeLabel(lettering, console, line, pair.second, levelBand);
  const float code = lettering.labelCode;
  lettering.labelCode = nextLabelCode(code);
  writeLegend(lettering, console, line, code, levelBand);
  return true;
}

}  // namespace mixchart
