// The 640x200 two-colour graphics screen: the bitmap, the world window, dashed lines and boxes,
// and the 8x8 glyphs of the text cells written while it is shown.
#pragma once

#include <array>
#include <cstdint>

#include "console/model/text_screen.h"

namespace console {

// A point as the programs pass it: integers and floats both convert exactly.
struct Point {
  double x = 0;
  double y = 0;
};

class GraphicsScreen : public CellObserver {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 200;

  // All dots background; the world window is cancelled.
  void clear();
  bool dot(int x, int y) const;
  void setDot(int x, int y, bool on);

  // Corners in any order; "Illegal function call" for equal x or equal y values (and for corners
  // that give no finite scale).
  void setWorldWindow(double x1, double y1, double x2, double y2, bool yDown = false);
  void drawLine(Point p1, Point p2, int colour = 1, std::uint16_t mask = 0xFFFF);
  void drawBox(Point p1, Point p2, int colour = 1, std::uint16_t mask = 0xFFFF);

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

  MappedPoint map(Point p) const;
  // Whether both coordinates are within the range the stepping handles exactly.
  static bool within(MappedPoint p);
  // Cuts a segment down to that range; false when no part of it is there.
  static bool cutToReach(MappedPoint& a, MappedPoint& b);
  // One line between mapped points: cut down to a range the stepping handles, then drawn.
  void drawMapped(MappedPoint a, MappedPoint b, bool on, std::uint16_t& mask);
  // The on-screen dots of the line from a to b; the mask runs on from call to call.
  void drawSegment(Dot a, Dot b, bool on, std::uint16_t& mask);

  std::array<std::uint8_t, kWidth * kHeight / 8> bits_{};  // row-major, bit 7 is the leftmost
  bool windowActive_ = false;
  bool yDown_ = false;
  double xMin_ = 0, yMin_ = 0, yMax_ = 0;  // xMax only sets the scale
  double xScale_ = 0, yScale_ = 0;
};

}  // namespace console
