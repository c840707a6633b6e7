// The 640x200 two-colour graphics screen: the bitmap, the world window, dashed lines and boxes,
// and the 8x8 glyphs of the text cells written while it is shown. Beside the bitmap it keeps a
// display list of what was drawn since the last clear, each element tagged with the role the
// program gives it, for renderers that draw the same screen at any size.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "console/model/text_screen.h"

namespace console {

// A point as the programs pass it: integers and floats both convert exactly.
struct Point {
  double x = 0;
  double y = 0;
};

// What a drawn element is on a chart. The bitmap ignores it; a renderer colours by it.
enum class DrawRole : std::uint8_t {
  Other,
  Frame,
  Grid,
  FilterOutline,
  SpurLine,  // with its product and letter; so are its labels and its legend entry
  Label,
  Heading,
  Scale,
  Legend,
  FreeBand,      // a shaded area where no spur intrudes
  IntrudedBand,  // a shaded area where spurs intrude
};

// The role the program gives what it draws next, with the spur product and its letter where
// there is one (letter 0: none).
struct DrawTag {
  DrawRole role = DrawRole::Other;
  std::int16_t n = 0;
  std::int16_t m = 0;
  unsigned char letter = 0;
  // On a chart weighted by the products' levels, the level band of the product
  // (chart_palette::levelBandOf); 0 on any other chart.
  std::uint8_t levelBand = 0;
  friend bool operator==(const DrawTag&, const DrawTag&) = default;
};

// The on-screen stretch of one drawn line (a box has one per side): its dots from (x0, y0) to
// (x1, y1) in stepping order, one per step along the longer axis, and the dash mask as it stood
// before the first of them. Dot j of the stretch is set when dotSet(j).
struct DotRun {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::uint16_t mask = 0xFFFF;
  int length() const { return std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1; }
  bool dotSet(int j) const { return (std::rotl(mask, j % 16 + 1) & 1) != 0; }
};

// One element of the display list, in drawing order: a later element covers an earlier one where
// they meet (a text cell covers its whole 8x8 dots). Scroll moves what is above it on the screen
// as the text rows scroll (rows 2-24 up by 8 dot rows, row 24 blank, row 25 kept). Fill is a
// shaded area, which lies beneath every line and text whatever its place in the list, and which
// the bitmap does not show.
struct DrawnElement {
  enum class Kind : std::uint8_t { Line, Box, Cell, Scroll, Fill };
  Kind kind = Kind::Line;
  DrawTag tag;
  // The running number of the tag's spur product among those drawn since the clear (0 for the
  // first), the same for its line, labels and legend entry; -1 without a product.
  int spurOrdinal = -1;
  // Lines and boxes: the points as given, the same mapped to dots (rounded, not clipped; equal to
  // the world points without a world window), the colour (false: background), the mask as given,
  // and the stretches that reached the screen.
  Point world1, world2;
  Point dot1, dot2;
  bool on = true;
  std::uint16_t mask = 0xFFFF;
  std::array<DotRun, 4> runs{};
  int runCount = 0;
  // Cells: where and which character (code 0-255).
  int row = 0, column = 0;
  unsigned char ch = 0;
  // Fills: the corners of the area in order round it, in dot units as mapped but not rounded.
  std::array<Point, 4> corners{};
};

class GraphicsScreen : public CellObserver {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 200;

  // All dots background, the display list empty, the tag Other; the world window is cancelled.
  void clear();
  bool dot(int x, int y) const;
  // One dot of the bitmap only; the display list does not record it.
  void setDot(int x, int y, bool on);

  // The tag of what is drawn or written from now on.
  void setTag(DrawTag tag) { tag_ = tag; }
  const std::vector<DrawnElement>& displayList() const { return list_; }
  bool worldWindowActive() const { return windowActive_; }

  // Corners in any order; "Illegal function call" for equal x or equal y values (and for corners
  // that give no finite scale).
  void setWorldWindow(double x1, double y1, double x2, double y2, bool yDown = false);
  void drawLine(Point p1, Point p2, int colour = 1, std::uint16_t mask = 0xFFFF);
  void drawBox(Point p1, Point p2, int colour = 1, std::uint16_t mask = 0xFFFF);
  // A shaded area with these corners (world units, in order round it): recorded in the display
  // list for the renderers; the bitmap, the screens' own picture, stays as it is.
  void fillArea(const std::array<Point, 4>& corners);

  // CellObserver: a character replaces its whole 8x8 cell; scrolling moves 8 dot rows at a time.
  void cellWritten(int row, int column, unsigned char ch) override;
  void rowsScrolled() override;
  void cellsCleared() override;

 private:
  static constexpr int kRowBytes = kWidth / 8;

  // A point in dot coordinates, rounded but not yet clipped: it may lie far off the screen.
  struct MappedPoint {
    double x;
    double y;
  };
  // A dot position off or on the screen, within the range where the line stepping cannot
  // overflow.
  struct Dot {
    std::int64_t x;
    std::int64_t y;
  };

  // A point in dot units as mapped, not rounded (as given while no world window is set).
  Point mapExact(Point p) const;
  MappedPoint map(Point p) const;
  // Whether both coordinates are within the range the stepping handles exactly.
  static bool within(MappedPoint p);
  // Cuts a segment down to that range; false when no part of it is there.
  static bool cutToReach(MappedPoint& a, MappedPoint& b);
  // One line between mapped points: cut down to a range the stepping handles, then drawn.
  void drawMapped(MappedPoint a, MappedPoint b, bool on, std::uint16_t& mask,
                  DrawnElement& element);
  // The on-screen dots of the line from a to b; the mask runs on from call to call. The stretch
  // that reaches the screen is added to the element's runs.
  void drawSegment(Dot a, Dot b, bool on, std::uint16_t& mask, DrawnElement& element);
  // A new element of the display list with the current tag.
  DrawnElement& record(DrawnElement::Kind kind);
  // A new line or box element: its points as given and mapped, its colour and its mask.
  DrawnElement& recordShape(DrawnElement::Kind kind, Point p1, Point p2, MappedPoint a,
                            MappedPoint b, bool on, std::uint16_t mask);

  std::array<std::uint8_t, kWidth * kHeight / 8> bits_{};  // row-major, bit 7 is the leftmost
  bool windowActive_ = false;
  bool yDown_ = false;
  double xMin_ = 0, yMin_ = 0, yMax_ = 0;  // xMax only sets the scale
  double xScale_ = 0, yScale_ = 0;
  std::vector<DrawnElement> list_;
  DrawTag tag_;
  std::vector<DrawTag> spurProducts_;  // in the order of their ordinals
};

}  // namespace console
