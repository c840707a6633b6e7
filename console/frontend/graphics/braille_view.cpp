// Colour and the bigger view of the braille graphics screen.
//
// Which element a dot belongs to is found by replaying the display list into a map of owners,
// one per dot: a line's or box's on-screen stretches set their dots' owner (clear them when drawn
// in the background colour), a text cell clears its 64 dots, a scroll moves the owners as the
// text rows move. A terminal cell then takes the tone of the owner of most of its dots.
#include "console/frontend/graphics/braille_view.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "console/model/cell_render.h"
#include "console/model/font8x8.h"

namespace console::graphics {
namespace {

constexpr int kWidth = GraphicsScreen::kWidth;
constexpr int kHeight = GraphicsScreen::kHeight;
constexpr int kNobody = -1;
constexpr char16_t kBraille = 0x2800;

bool glyphHasDots(unsigned char ch) {
  for (const std::uint8_t row : fontGlyph(ch)) {
    if (row != 0) return true;
  }
  return false;
}

class DotOwners {
 public:
  explicit DotOwners(const std::vector<DrawnElement>& list)
      : owners_(static_cast<std::size_t>(kWidth * kHeight), kNobody) {
    for (std::size_t i = 0; i < list.size(); ++i) replay(list[i], static_cast<int>(i));
  }
  int at(int x, int y) const { return owners_[static_cast<std::size_t>(y * kWidth + x)]; }
  std::vector<int> take() { return std::move(owners_); }

 private:
  void set(int x, int y, int owner) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    owners_[static_cast<std::size_t>(y * kWidth + x)] = owner;
  }

  // The dots of a stretch, stepped as the screen steps a line: one per step along the longer
  // axis, the other coordinate floor(minor * j / major + 3/4) from the start.
  void run(const DotRun& r, int owner) {
    const int dx = r.x1 - r.x0, dy = r.y1 - r.y0;
    const bool yMajor = std::abs(dy) >= std::abs(dx);
    const long major = yMajor ? std::abs(dy) : std::abs(dx);
    const long minor = yMajor ? std::abs(dx) : std::abs(dy);
    const int xSign = dx < 0 ? -1 : 1, ySign = dy < 0 ? -1 : 1;
    for (long j = 0; j <= major; ++j) {
      if (!r.dotSet(static_cast<int>(j))) continue;
      const long across = major == 0 ? 0 : (4 * minor * j + 3 * major) / (4 * major);
      const long x = yMajor ? across : j, y = yMajor ? j : across;
      set(r.x0 + xSign * static_cast<int>(x), r.y0 + ySign * static_cast<int>(y), owner);
    }
  }

  void replay(const DrawnElement& e, int index) {
    switch (e.kind) {
      case DrawnElement::Kind::Line:
      case DrawnElement::Kind::Box:
        for (int k = 0; k < e.runCount; ++k) {
          run(e.runs[static_cast<std::size_t>(k)], e.on ? index : kNobody);
        }
        break;
      case DrawnElement::Kind::Cell:
        for (int y = 0; y < 8; ++y) {
          for (int x = 0; x < 8; ++x) set(8 * (e.column - 1) + x, 8 * (e.row - 1) + y, kNobody);
        }
        break;
      case DrawnElement::Kind::Fill:
        break;  // shading is for the pictures
      case DrawnElement::Kind::Scroll: {
        // Rows 2-24 (dot rows 8-191) up by one, row 24 blank, row 25 kept.
        const auto row = static_cast<std::ptrdiff_t>(8 * kWidth);
        std::copy(owners_.begin() + row, owners_.begin() + 24 * row, owners_.begin());
        std::fill(owners_.begin() + 23 * row, owners_.begin() + 24 * row, kNobody);
        break;
      }
    }
  }

  std::vector<int> owners_;
};

CellTone toneOf(const DrawnElement& e) {
  if (e.tag.role == DrawRole::Grid) return {CellTone::Kind::Dim, {}};
  if (e.tag.role == DrawRole::FilterOutline) {
    return {CellTone::Kind::Coloured, chart_palette::kFilterOutline};
  }
  if (e.spurOrdinal >= 0 && e.tag.role == DrawRole::SpurLine) {
    return {CellTone::Kind::Coloured,
            chart_palette::spurLine(static_cast<std::size_t>(e.spurOrdinal))};
  }
  return {};
}

// The tone of the element owning most dots of a rectangle, the later element on a tie.
CellTone dotsTone(const DotOwners& owners, const std::vector<DrawnElement>& list, int left, int top,
                  int width, int height) {
  std::vector<std::pair<int, int>> counts;  // owner, dots
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      const int owner = owners.at(x, y);
      if (owner == kNobody) continue;
      const auto found = std::find_if(counts.begin(), counts.end(),
                                      [owner](const auto& c) { return c.first == owner; });
      if (found == counts.end()) {
        counts.emplace_back(owner, 1);
      } else {
        ++found->second;
      }
    }
  }
  int best = kNobody, bestDots = 0;
  for (const auto& [owner, dots] : counts) {
    if (dots > bestDots || (dots == bestDots && owner > best)) {
      best = owner;
      bestDots = dots;
    }
  }
  return best == kNobody ? CellTone{} : toneOf(list[static_cast<std::size_t>(best)]);
}

// For each screen cell, the last text cell element written there (its tag colours the letter).
std::vector<int> lastCellElements(const std::vector<DrawnElement>& list) {
  std::vector<int> last(static_cast<std::size_t>(kRows * kColumns), kNobody);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const DrawnElement& e = list[i];
    if (e.kind == DrawnElement::Kind::Cell && e.row >= 1 && e.row <= kRows && e.column >= 1 &&
        e.column <= kColumns) {
      last[static_cast<std::size_t>((e.row - 1) * kColumns + e.column - 1)] = static_cast<int>(i);
    }
  }
  return last;
}

}  // namespace

std::vector<int> dotOwners(const GraphicsScreen& screen) {
  return DotOwners(screen.displayList()).take();
}

int brailleScale(int windowColumns, int windowRows) {
  return windowColumns >= 2 * kColumns && windowRows >= 2 * kRows ? 2 : 1;
}

std::vector<CellTone> cellTones(const Display& display, int scale) {
  const std::vector<DrawnElement>& list = display.graphics.displayList();
  const DotOwners owners(list);
  const std::vector<int> lastCell = lastCellElements(list);
  const int span = 8 / scale;  // dots per terminal cell along each axis
  std::vector<CellTone> tones;
  tones.reserve(static_cast<std::size_t>(kRows * kColumns * scale * scale));
  for (int row = 1; row <= kRows * scale; ++row) {
    for (int column = 1; column <= kColumns * scale; ++column) {
      const int screenRow = (row - 1) / scale + 1, screenColumn = (column - 1) / scale + 1;
      if (glyphHasDots(display.text.cell(screenRow, screenColumn))) {
        // The letter's own cell in the bigger view is the block's top-left one.
        const bool letterHere = (row - 1) % scale == 0 && (column - 1) % scale == 0;
        const int element =
            lastCell[static_cast<std::size_t>((screenRow - 1) * kColumns + screenColumn - 1)];
        CellTone tone;
        if (letterHere && element != kNobody) {
          const DrawnElement& e = list[static_cast<std::size_t>(element)];
          if (e.spurOrdinal >= 0) {
            tone = {CellTone::Kind::Coloured,
                    chart_palette::spurLine(static_cast<std::size_t>(e.spurOrdinal))};
          }
        }
        tones.push_back(tone);
        continue;
      }
      tones.push_back(dotsTone(owners, list, span * (column - 1), span * (row - 1), span, span));
    }
  }
  return tones;
}

std::string bigBrailleCell(const Display& display, int row, int column) {
  const int screenRow = (row - 1) / 2 + 1, screenColumn = (column - 1) / 2 + 1;
  const unsigned char ch = display.text.cell(screenRow, screenColumn);
  if (glyphHasDots(ch)) {
    const bool topLeft = (row - 1) % 2 == 0 && (column - 1) % 2 == 0;
    return topLeft ? characterUtf8(ch) : " ";
  }
  // Dots 1, 2, 3 and 7 down the left, 4, 5, 6 and 8 down the right; each stands for 2x1 dots.
  constexpr std::array<std::array<unsigned, 2>, 4> kDotBits = {{{0x01, 0x08},  //
                                                                {0x02, 0x10},
                                                                {0x04, 0x20},
                                                                {0x40, 0x80}}};
  const int left = 4 * (column - 1), top = 4 * (row - 1);
  unsigned bits = 0;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      if (display.graphics.dot(left + x, top + y)) {
        bits |= kDotBits[static_cast<std::size_t>(y)][static_cast<std::size_t>(x / 2)];
      }
    }
  }
  return bits == 0 ? " " : encodeUtf8(static_cast<char16_t>(kBraille + bits));
}

int terminalColour(Rgb rgb, int colours) {
  const auto distance = [rgb](int r, int g, int b) {
    const int dr = rgb.r - r, dg = rgb.g - g, db = rgb.b - b;
    return dr * dr + dg * dg + db * db;
  };
  if (colours >= 256) {
    // The 6x6x6 cube (levels 0, 95, 135, ... 255) and the grey ramp (8, 18, ... 238).
    const auto level = [](int v) { return v < 48 ? 0 : v < 115 ? 1 : (v - 35) / 40; };
    const auto value = [](int l) { return l == 0 ? 0 : 55 + 40 * l; };
    const int r = level(rgb.r), g = level(rgb.g), b = level(rgb.b);
    const int cube = 16 + 36 * r + 6 * g + b;
    const int average = (rgb.r + rgb.g + rgb.b) / 3;
    const int grey = std::clamp((average - 3) / 10, 0, 23);
    const int greyValue = 8 + 10 * grey;
    return distance(greyValue, greyValue, greyValue) < distance(value(r), value(g), value(b))
               ? 232 + grey
               : cube;
  }
  // The six ANSI colours as terminals commonly show them.
  constexpr std::array<std::array<int, 3>, 6> kAnsi = {
      {{205, 0, 0}, {0, 205, 0}, {205, 205, 0}, {0, 0, 238}, {205, 0, 205}, {0, 205, 205}}};
  int best = 1, bestDistance = -1;
  for (std::size_t i = 0; i < kAnsi.size(); ++i) {
    const int d = distance(kAnsi[i][0], kAnsi[i][1], kAnsi[i][2]);
    if (bestDistance < 0 || d < bestDistance) {
      best = static_cast<int>(i) + 1;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace console::graphics
