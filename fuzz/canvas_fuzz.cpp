// Fuzz target of the graphics screen: a run of random operations (world windows, lines and boxes
// with any points and masks, text cells, scrolling, clears, single dots) must never crash or touch
// memory outside the bitmap. Lines and boxes drawn with no world window between points of modest
// size are also drawn on a blank screen and compared dot for dot with a plain stepping of the
// whole line: dot j lies j dots along the longer axis and floor(minor * j / major + 3/4) along the
// other, from the end with the smaller column; a mask bit is used for each dot on the screen.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "console/model/errors.h"
#include "console/model/graphics_screen.h"
#include "fuzz/fuzz_check.h"

namespace {

using console::GraphicsScreen;
using console::Point;

constexpr int kWidth = GraphicsScreen::kWidth;
constexpr int kHeight = GraphicsScreen::kHeight;
// Points within this many dots of the screen are checked against the plain stepping.
constexpr double kCheckedReach = 4000;
constexpr int kMaxOperations = 48;
// A comparison scans the whole bitmap: one per input keeps the runs fast.
constexpr int kMaxComparisons = 1;

using Bitmap = std::array<bool, kWidth * kHeight>;

double anyCoordinate(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return input.ConsumeIntegralInRange(-1000, 1000);
    case 1: {
      // Any float, as the programs store them: huge, tiny, negative, infinite.
      const auto bits = input.ConsumeIntegral<std::uint32_t>();
      float value = 0;
      static_assert(sizeof value == sizeof bits);
      std::memcpy(&value, &bits, sizeof value);
      return static_cast<double>(value);
    }
    case 2:
      return input.ConsumeFloatingPoint<double>();
    default:
      return input.ConsumeIntegralInRange(-100000, 100000) / 16.0;
  }
}

Point anyPoint(FuzzedDataProvider& input) {
  const double x = anyCoordinate(input);
  return {x, anyCoordinate(input)};
}

// The plain stepping of one whole line between integer dot positions.
void referenceLine(Bitmap& bitmap, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                   std::int64_t y2, bool on, std::uint16_t& mask) {
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const std::int64_t dx = x2 - x1;
  const std::int64_t ady = y2 >= y1 ? y2 - y1 : y1 - y2;
  const std::int64_t ySign = y2 >= y1 ? 1 : -1;
  const bool yMajor = ady >= dx;
  const std::int64_t major = yMajor ? ady : dx;
  const std::int64_t minor = yMajor ? dx : ady;
  for (std::int64_t j = 0; j <= major; ++j) {
    const std::int64_t m = major == 0 ? 0 : (4 * minor * j + 3 * major) / (4 * major);
    const std::int64_t x = yMajor ? x1 + m : x1 + j;
    const std::int64_t y = yMajor ? y1 + ySign * j : y1 + ySign * m;
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) continue;
    mask = static_cast<std::uint16_t>((mask << 1) | (mask >> 15));
    if ((mask & 1u) != 0) bitmap[static_cast<std::size_t>(y * kWidth + x)] = on;
  }
}

bool checkable(Point p) {
  return std::abs(p.x) <= kCheckedReach && std::abs(p.y) <= kCheckedReach;
}

std::int64_t dotOf(double coordinate) {
  return static_cast<std::int64_t>(std::nearbyint(coordinate));
}

void compare(const GraphicsScreen& screen, const Bitmap& expected, const std::string& what) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (screen.dot(x, y) != expected[static_cast<std::size_t>(y * kWidth + x)]) {
        fuzz::require(false, "canvas: the dots of the plain stepping",
                      what + " differs at " + std::to_string(x) + "," + std::to_string(y));
      }
    }
  }
}

std::string describe(const char* kind, Point a, Point b, int colour, std::uint16_t mask) {
  return std::string(kind) + " (" + std::to_string(a.x) + "," + std::to_string(a.y) + ")-(" +
         std::to_string(b.x) + "," + std::to_string(b.y) + ") colour " + std::to_string(colour) +
         " mask " + std::to_string(mask);
}

// Draws on a blank screen (set to all dots on for colour 0) and compares with the plain stepping.
void checkAgainstReference(bool box, Point a, Point b, int colour, std::uint16_t mask) {
  const bool on = colour != 0;
  GraphicsScreen screen;
  Bitmap expected{};
  if (!on) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) screen.setDot(x, y, true);
    }
    expected.fill(true);
  }
  const std::int64_t ax = dotOf(a.x), ay = dotOf(a.y), bx = dotOf(b.x), by = dotOf(b.y);
  std::uint16_t running = mask;
  if (box) {
    screen.drawBox(a, b, colour, mask);
    referenceLine(expected, ax, by, bx, by, on, running);
    referenceLine(expected, ax, ay, bx, ay, on, running);
    referenceLine(expected, bx, ay, bx, by, on, running);
    referenceLine(expected, ax, ay, ax, by, on, running);
  } else {
    screen.drawLine(a, b, colour, mask);
    referenceLine(expected, ax, ay, bx, by, on, running);
  }
  compare(screen, expected, describe(box ? "box" : "line", a, b, colour, mask));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  GraphicsScreen screen;
  bool window = false;
  int comparisons = 0;
  for (int step = 0; step < kMaxOperations && input.remaining_bytes() > 0; ++step) {
    switch (input.ConsumeIntegralInRange(0, 7)) {
      case 0: {
        const Point a = anyPoint(input);
        const Point b = anyPoint(input);
        try {
          screen.setWorldWindow(a.x, a.y, b.x, b.y, input.ConsumeBool());
          window = true;
        } catch (const console::FatalError& error) {
          fuzz::require(error.message == console::message::kIllegalFunctionCall,
                        "canvas: a bad window is an illegal function call", error.message);
        }
        break;
      }
      case 1:
      case 2: {
        const bool box = input.ConsumeBool();
        const Point a = anyPoint(input);
        const Point b = anyPoint(input);
        const int colour = input.ConsumeIntegralInRange(-2, 3);
        const auto mask = input.ConsumeIntegral<std::uint16_t>();
        if (box) {
          screen.drawBox(a, b, colour, mask);
        } else {
          screen.drawLine(a, b, colour, mask);
        }
        if (!window && checkable(a) && checkable(b) && comparisons < kMaxComparisons) {
          ++comparisons;
          checkAgainstReference(box, a, b, colour, mask);
        }
        break;
      }
      case 3:
        screen.clear();
        window = false;
        break;
      case 4:
        screen.cellWritten(input.ConsumeIntegralInRange(-2, 28),
                           input.ConsumeIntegralInRange(-2, 83),
                           input.ConsumeIntegral<unsigned char>());
        break;
      case 5:
        screen.rowsScrolled();
        break;
      case 6:
        screen.cellsCleared();
        break;
      default: {
        const int x = input.ConsumeIntegral<int>();
        const int y = input.ConsumeIntegral<int>();
        const bool on = input.ConsumeBool();
        screen.setDot(x, y, on);
        const bool inside = x >= 0 && x < kWidth && y >= 0 && y < kHeight;
        fuzz::require(screen.dot(x, y) == (inside && on), "canvas: a dot reads back as set");
        break;
      }
    }
  }
  return 0;
}
