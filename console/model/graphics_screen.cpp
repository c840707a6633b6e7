// The graphics screen: the bitmap, the world-to-dot mapping, clipped dashed lines and boxes, and
// the 8x8 text cells.
//
// A line is stepped one dot at a time along its longer axis. Its dot j (0 at the start) lies j
// dots along that axis and m(j) = floor(minor * j / major + 3/4) dots along the other one: that is
// what the error term started at 4*minor - major gives, since a diagonal step is taken exactly when
// floor(...) grows. Because m(j) never decreases, the steps whose dots are on the screen form one
// run, and its first and last steps follow from m(j) by division. So a line that comes from far
// off the screen starts right where it enters, with the error term it would have had there.
#include "console/model/graphics_screen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "console/model/errors.h"
#include "console/model/font8x8.h"

namespace console {
namespace {

constexpr double kDotSpanX = GraphicsScreen::kWidth - 1;
constexpr double kDotSpanY = GraphicsScreen::kHeight - 1;

// Mapped coordinates beyond this many dots are first cut back in floating point; within it the
// products of the stepping (about 4 * 2^29 * 2^29) stay well inside 64 bits.
constexpr double kReach = 268435456.0;  // 2^28
// Larger than any sensible point, small enough that differences of two stay finite.
constexpr double kHuge = 1e300;

// The steps j in [0, count] whose coordinate start + step * j lies in [lo, hi].
std::pair<std::int64_t, std::int64_t> stepsWithin(std::int64_t start, std::int64_t step,
                                                  std::int64_t count, std::int64_t lo,
                                                  std::int64_t hi) {
  const std::int64_t first = step > 0 ? lo - start : start - hi;
  const std::int64_t last = step > 0 ? hi - start : start - lo;
  return {std::max<std::int64_t>(first, 0), std::min(last, count)};
}

// The first step j at which floor(minor * j / major + 3/4) reaches t (minor > 0).
std::int64_t firstStepReaching(std::int64_t t, std::int64_t minor, std::int64_t major) {
  if (t <= 0) return 0;
  const std::int64_t numerator = major * (4 * t - 3);
  const std::int64_t denominator = 4 * minor;
  return (numerator + denominator - 1) / denominator;
}

std::uint8_t dotBit(int x) {
  return static_cast<std::uint8_t>(0x80u >> (x & 7));
}

// The stepping of a line over the bitmap from its first on-screen dot.
struct Walk {
  std::uint8_t* byte;  // holding the first dot
  std::uint8_t bit;    // the first dot in it
  std::int64_t count;  // dots to step over, all on the screen
  std::int64_t error;
  std::int64_t straightIncrement;
  std::int64_t diagonalIncrement;
  std::ptrdiff_t rowStep;  // one dot row in the line's vertical direction
};

// Columns always grow: a bit moving out of the right of a byte moves into the next one. The dots
// for one byte are gathered and stored when the line leaves it.
template <bool kOn, bool kYMajor>
void walkLine(Walk walk, std::uint16_t& mask) {
  std::uint8_t* byte = walk.byte;
  std::uint8_t bit = walk.bit;
  std::uint8_t gathered = 0;
  const auto store = [&byte, &gathered] {
    *byte = static_cast<std::uint8_t>(kOn ? *byte | gathered : *byte & ~gathered);
    gathered = 0;
  };
  for (std::int64_t left = walk.count;;) {
    mask = std::rotl(mask, 1);  // the bit leaving at the top decides
    gathered = static_cast<std::uint8_t>(gathered | (bit & -(mask & 1)));
    if (--left == 0) break;
    const bool diagonal = walk.error >= 0;
    walk.error += diagonal ? walk.diagonalIncrement : walk.straightIncrement;
    if constexpr (kYMajor) {
      store();
      byte += walk.rowStep;
      if (diagonal) {
        bit = std::rotr(bit, 1);
        byte += bit >> 7;
      }
    } else {
      bit = std::rotr(bit, 1);
      if (diagonal || bit == 0x80) {
        store();
        byte += (diagonal ? walk.rowStep : 0) + (bit >> 7);
      }
    }
  }
  store();
}

}  // namespace

void GraphicsScreen::clear() {
  bits_.fill(0);
  windowActive_ = false;
  list_.clear();
  spurProducts_.clear();
  tag_ = {};
}

DrawnElement& GraphicsScreen::record(DrawnElement::Kind kind) {
  DrawnElement& element = list_.emplace_back();
  element.kind = kind;
  element.tag = tag_;
  if (tag_.letter != 0) {
    // Searched from the latest: a product's labels and legend entry follow its line.
    const auto sameProduct = [this](const DrawTag& t) {
      return t.n == tag_.n && t.m == tag_.m && t.letter == tag_.letter;
    };
    const auto found = std::find_if(spurProducts_.rbegin(), spurProducts_.rend(), sameProduct);
    if (found == spurProducts_.rend()) {
      element.spurOrdinal = static_cast<int>(spurProducts_.size());
      spurProducts_.push_back(tag_);
    } else {
      element.spurOrdinal = static_cast<int>(spurProducts_.rend() - found) - 1;
    }
  }
  return element;
}

bool GraphicsScreen::dot(int x, int y) const {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return false;
  return (bits_[static_cast<std::size_t>(y * kRowBytes + x / 8)] & dotBit(x)) != 0;
}

void GraphicsScreen::setDot(int x, int y, bool on) {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
  std::uint8_t& byte = bits_[static_cast<std::size_t>(y * kRowBytes + x / 8)];
  byte = static_cast<std::uint8_t>(on ? byte | dotBit(x) : byte & ~dotBit(x));
}

void GraphicsScreen::setWorldWindow(double x1, double y1, double x2, double y2, bool yDown) {
  // A NaN corner would slip past the equality test and then sort to an empty range.
  const bool finite =
      std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
  if (!finite || x1 == x2 || y1 == y2) throw FatalError{message::kIllegalFunctionCall};
  const double xMin = std::min(x1, x2), xMax = std::max(x1, x2);
  const double yMin = std::min(y1, y2), yMax = std::max(y1, y2);
  const double xScale = kDotSpanX / (xMax - xMin);
  const double yScale = kDotSpanY / (yMax - yMin);
  // Corners so close, so far apart or so undefined that they give no finite scale are as bad.
  const bool usable = std::isfinite(xScale) && std::isfinite(yScale) && xScale > 0 && yScale > 0;
  if (!usable) throw FatalError{message::kIllegalFunctionCall};
  windowActive_ = true;
  yDown_ = yDown;
  xMin_ = xMin;
  yMin_ = yMin;
  yMax_ = yMax;
  xScale_ = xScale;
  yScale_ = yScale;
}

Point GraphicsScreen::mapExact(Point p) const {
  if (!windowActive_) return p;
  const double column = (p.x - xMin_) * xScale_;
  const double row = yDown_ ? (p.y - yMin_) * yScale_ : (yMax_ - p.y) * yScale_;
  return {column, row};
}

GraphicsScreen::MappedPoint GraphicsScreen::map(Point p) const {
  const Point exact = mapExact(p);
  // Nearest, halfway to even (the default rounding mode).
  return {std::nearbyint(exact.x), std::nearbyint(exact.y)};
}

DrawnElement& GraphicsScreen::recordShape(DrawnElement::Kind kind, Point p1, Point p2,
                                          MappedPoint a, MappedPoint b, bool on,
                                          std::uint16_t mask) {
  DrawnElement& element = record(kind);
  element.world1 = p1;
  element.world2 = p2;
  element.dot1 = {a.x, a.y};
  element.dot2 = {b.x, b.y};
  element.on = on;
  element.mask = mask;
  return element;
}

void GraphicsScreen::drawLine(Point p1, Point p2, int colour, std::uint16_t mask) {
  const MappedPoint a = map(p1);
  const MappedPoint b = map(p2);
  const bool on = colour != 0;
  DrawnElement& element = recordShape(DrawnElement::Kind::Line, p1, p2, a, b, on, mask);
  drawMapped(a, b, on, mask, element);
}

void GraphicsScreen::fillArea(const std::array<Point, 4>& corners) {
  DrawnElement& element = record(DrawnElement::Kind::Fill);
  for (std::size_t i = 0; i < corners.size(); ++i) element.corners[i] = mapExact(corners[i]);
}

void GraphicsScreen::drawBox(Point p1, Point p2, int colour, std::uint16_t mask) {
  const MappedPoint a = map(p1);
  const MappedPoint b = map(p2);
  const bool on = colour != 0;
  DrawnElement& element = recordShape(DrawnElement::Kind::Box, p1, p2, a, b, on, mask);
  // The mask runs on from side to side.
  drawMapped({a.x, b.y}, {b.x, b.y}, on, mask, element);
  drawMapped({a.x, a.y}, {b.x, a.y}, on, mask, element);
  drawMapped({b.x, a.y}, {b.x, b.y}, on, mask, element);
  drawMapped({a.x, a.y}, {a.x, b.y}, on, mask, element);
}

bool GraphicsScreen::within(MappedPoint p) {
  return std::abs(p.x) <= kReach && std::abs(p.y) <= kReach;
}

// Cuts the segment a-b to the square of half-width kReach around the origin, which holds the
// screen; false when it misses the square. An end point outside is moved along the segment onto
// the edge it lies beyond, that coordinate set exactly, the other one computed from whichever
// end point is nearer the screen, so that lines along an axis stay exact and a line with one end
// point on or near the screen keeps its course there.
bool GraphicsScreen::cutToReach(MappedPoint& a, MappedPoint& b) {
  const auto outside = [](MappedPoint p) {
    return (p.x < -kReach ? 1 : p.x > kReach ? 2 : 0) | (p.y < -kReach ? 4 : p.y > kReach ? 8 : 0);
  };
  const auto size = [](MappedPoint p) { return std::max(std::abs(p.x), std::abs(p.y)); };
  for (int moves = 0; moves < 8; ++moves) {
    const int codeA = outside(a), codeB = outside(b);
    if ((codeA | codeB) == 0) return true;
    if ((codeA & codeB) != 0) return false;
    MappedPoint& p = codeA != 0 ? a : b;
    const MappedPoint q = codeA != 0 ? b : a;
    const int code = codeA != 0 ? codeA : codeB;
    const MappedPoint anchor = size(q) < size(p) ? q : p;
    // Differences of end points within kHuge stay finite; products may not, and are clamped.
    if ((code & 3) != 0) {
      const double x = (code & 1) != 0 ? -kReach : kReach;
      const double y = anchor.y + (x - anchor.x) * ((q.y - p.y) / (q.x - p.x));
      p = {x, std::clamp(std::nearbyint(y), -kHuge, kHuge)};
    } else {
      const double y = (code & 4) != 0 ? -kReach : kReach;
      const double x = anchor.x + (y - anchor.y) * ((q.x - p.x) / (q.y - p.y));
      p = {std::clamp(std::nearbyint(x), -kHuge, kHuge), y};
    }
  }
  return false;
}

void GraphicsScreen::drawMapped(MappedPoint a, MappedPoint b, bool on, std::uint16_t& mask,
                                DrawnElement& element) {
  if (std::isnan(a.x) || std::isnan(a.y) || std::isnan(b.x) || std::isnan(b.y)) return;
  a = {std::clamp(a.x, -kHuge, kHuge), std::clamp(a.y, -kHuge, kHuge)};
  b = {std::clamp(b.x, -kHuge, kHuge), std::clamp(b.y, -kHuge, kHuge)};
  if ((!within(a) || !within(b)) && !cutToReach(a, b)) return;
  const auto toDot = [](MappedPoint p) {
    return Dot{static_cast<std::int64_t>(p.x), static_cast<std::int64_t>(p.y)};
  };
  drawSegment(toDot(a), toDot(b), on, mask, element);
}

void GraphicsScreen::drawSegment(Dot a, Dot b, bool on, std::uint16_t& mask,
                                 DrawnElement& element) {
  // From the end with the smaller column; with equal columns from the first point.
  if (b.x < a.x) std::swap(a, b);
  const std::int64_t dx = b.x - a.x;
  const std::int64_t dy = b.y - a.y;
  const std::int64_t ySign = dy < 0 ? -1 : 1;
  // The longer axis takes one dot per step; the vertical one when both are equally long.
  const bool yMajor = dy * ySign >= dx;
  const std::int64_t major = yMajor ? dy * ySign : dx;
  const std::int64_t minor = yMajor ? dx : dy * ySign;
  const std::int64_t majorStart = yMajor ? a.y : a.x;
  const std::int64_t minorStart = yMajor ? a.x : a.y;
  const std::int64_t majorStep = yMajor ? ySign : 1;
  const std::int64_t minorStep = yMajor ? 1 : ySign;
  const std::int64_t majorLast = yMajor ? kHeight - 1 : kWidth - 1;
  const std::int64_t minorLast = yMajor ? kWidth - 1 : kHeight - 1;

  // The steps on the screen along the longer axis, and the minor offsets on it along the other.
  auto [first, last] = stepsWithin(majorStart, majorStep, major, 0, majorLast);
  const auto [minorFirst, minorEnd] = stepsWithin(minorStart, minorStep, minor, 0, minorLast);
  if (first > last || minorFirst > minorEnd) return;
  if (minor > 0) {
    first = std::max(first, firstStepReaching(minorFirst, minor, major));
    last = std::min(last, firstStepReaching(minorEnd + 1, minor, major) - 1);
    if (first > last) return;
  }

  // The state the stepping has on arriving at the first on-screen step.
  const std::int64_t offset = major == 0 ? 0 : (4 * minor * first + 3 * major) / (4 * major);
  const std::int64_t error = 4 * minor * (first + 1) - major - 4 * major * offset;
  const auto along = static_cast<int>(majorStart + majorStep * first);
  const auto across = static_cast<int>(minorStart + minorStep * offset);
  const int x = yMajor ? across : along;
  const int y = yMajor ? along : across;
  const Walk walk{&bits_[static_cast<std::size_t>(y * kRowBytes + x / 8)],
                  dotBit(x),
                  last - first + 1,
                  error,
                  4 * minor,
                  4 * (minor - major),
                  ySign * kRowBytes};
  const std::int64_t lastOffset = major == 0 ? 0 : (4 * minor * last + 3 * major) / (4 * major);
  const auto lastAlong = static_cast<int>(majorStart + majorStep * last);
  const auto lastAcross = static_cast<int>(minorStart + minorStep * lastOffset);
  if (element.runCount < static_cast<int>(element.runs.size())) {
    element.runs[static_cast<std::size_t>(element.runCount++)] =
        DotRun{x, y, yMajor ? lastAcross : lastAlong, yMajor ? lastAlong : lastAcross, mask};
  }
  if (on) {
    yMajor ? walkLine<true, true>(walk, mask) : walkLine<true, false>(walk, mask);
  } else {
    yMajor ? walkLine<false, true>(walk, mask) : walkLine<false, false>(walk, mask);
  }
}

void GraphicsScreen::cellWritten(int row, int column, unsigned char ch) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return;
  DrawnElement& element = record(DrawnElement::Kind::Cell);
  element.row = row;
  element.column = column;
  element.ch = ch;
  const Glyph& glyph = fontGlyph(ch);
  for (int r = 0; r < 8; ++r) {
    bits_[static_cast<std::size_t>((8 * (row - 1) + r) * kRowBytes + column - 1)] =
        glyph[static_cast<std::size_t>(r)];
  }
}

void GraphicsScreen::rowsScrolled() {
  record(DrawnElement::Kind::Scroll);
  // Text rows 2-24 (dot rows 8-191) move up by one; row 24 is blanked, row 25 stays.
  constexpr auto kRowSize = static_cast<std::size_t>(8 * kRowBytes);
  constexpr auto kScrolled = static_cast<std::ptrdiff_t>(kRowSize * (kScrollRows - 1));
  const auto source = bits_.begin() + static_cast<std::ptrdiff_t>(kRowSize);
  std::copy(source, source + kScrolled, bits_.begin());
  std::fill(bits_.begin() + kScrolled,
            bits_.begin() + kScrolled + static_cast<std::ptrdiff_t>(kRowSize), std::uint8_t{0});
}

void GraphicsScreen::cellsCleared() {
  bits_.fill(0);
  list_.clear();
  spurProducts_.clear();
}

}  // namespace console
