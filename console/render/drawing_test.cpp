// The drawing description's helpers: a dash mask as dashes along a line, text advances, clips.
#include "console/render/drawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace console::render {
namespace {

TEST(Drawing, MaskDashesStartWithADashAndKeepTheFirstDotsBit) {
  struct Case {
    std::uint16_t mask;
    double step;
    std::vector<double> dashes;
    double offset;
  };
  const Case cases[] = {
      {0xFFFF, 1, {}, 0},                  // solid
      {0xFF00, 1, {8, 8}, 0},              // bit 15 first: eight dots on, eight off
      {0x00FF, 1, {8, 8}, 8},              // the line starts in the gap
      {0xF0F0, 2.5, {10, 10, 10, 10}, 0},  // in page units
      {0x8001, 1, {2, 14}, 1},             // the dash wraps round: the first dot is its second
      {0x6000, 1, {2, 14}, 15},            // dots 1 and 2
      {0xAAAA, 1, std::vector<double>(16, 1), 0},
  };
  for (const Case& c : cases) {
    const MaskDashes d = maskDashes(c.mask, c.step);
    EXPECT_EQ(d.dashes, c.dashes) << std::hex << c.mask;
    EXPECT_EQ(d.offset, c.offset) << std::hex << c.mask;
  }
}

TEST(Drawing, TextAdvancesByCodePoints) {
  EXPECT_DOUBLE_EQ(textAdvance("abc", 10), 3 * kMonoAdvance * 10);
  EXPECT_DOUBLE_EQ(textAdvance("40°", 10), 3 * kMonoAdvance * 10);  // ° is two bytes, one glyph
  EXPECT_DOUBLE_EQ(textAdvance("", 10), 0);
}

TEST(Drawing, IntersectionsAndFitting) {
  const PageRect a{0, 0, 10, 10};
  const PageRect both = intersection(a, {5, -5, 10, 10});
  EXPECT_EQ(std::vector({both.x, both.y, both.width, both.height}),
            std::vector<double>({5, 0, 5, 5}));
  EXPECT_TRUE(intersection(a, {20, 0, 5, 5}).empty());
  EXPECT_TRUE(intersection(a, {10, 0, 5, 5}).empty());  // touching is not overlapping
}

}  // namespace
}  // namespace console::render
