// The mixer model: spur cases, offsets, slope denominators, offset frequencies and the walk
// through the spur products.
#include "mixchart/mixer_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "console/model/errors.h"

namespace mixchart {
namespace {

// A mixer as the menus leave it: conversion type with its signs, and one fixed frequency (the
// fixed-frequency menu's choice 1, 2 or 3).
Mixer mixer(float type, float fixedChoice, float fixedFreq) {
  constexpr float kSigns[5][2] = {{+1, -1}, {-1, +1}, {-1, +1}, {+1, +1}, {+1, +1}};
  constexpr FixedFrequency kFixed[3] = {FixedFrequency::Output, FixedFrequency::Lo,
                                        FixedFrequency::Input};
  Mixer mixer;
  mixer.conversionType = type;
  mixer.inputSign = kSigns[static_cast<int>(type) - 1][0];
  mixer.loSign = kSigns[static_cast<int>(type) - 1][1];
  mixer.fixed = kFixed[static_cast<int>(fixedChoice) - 1];
  mixer.fixedFreq = fixedFreq;
  return mixer;
}

TEST(MixerModel, EdgeCases) {
  struct Case {
    float type, fixedChoice, fixedFreq;
    std::int16_t n, m;
    float x;
    SpurCase spurCase;
    float offset;      // DELTAFx(x)
    float slope;       // D
    float zeroOffset;  // x(0)
  };
  const Case cases[] = {
      // Type 1, fixed output 10, x = 100 (Flo = 90): the wanted product and its image are
      // parallel; (1, -2) is not; (2, -1) has a genuine zero at x = 0.
      {1, 1, 10, 1, -1, 100, SpurCase::FXDOUT, 0, 0, 0},
      {1, 1, 10, -1, 1, 100, SpurCase::FXDOUT, -20, 0, 0},
      {1, 1, 10, 1, -2, 100, SpurCase::FXDOUT, 90, -1, 10},
      {1, 1, 10, 2, -1, 100, SpurCase::FXDOUT, -50, 1, 0},
      {1, 1, 10, -2, 1, 100, SpurCase::FXDOUT, -60, -1, -20},
      // Type 4, fixed LO 100, x = 150 is an output (Fin = 50).
      {4, 2, 100, 2, -1, 150, SpurCase::FXDLO2, -150, -1, 300},
      {4, 2, 100, -1, 2, 150, SpurCase::FXDLO2, 0, 2, 150},
      {4, 2, 100, -2, 1, 150, SpurCase::FXDLO2, -150, 3, 100},
      // Types 2 and 3 share their signs but not their case with a fixed LO.
      // Type 2, Flo = 100, x = 30 is an input (Fout = 70): (1, -1) lies at 170.
      {2, 2, 100, 1, -1, 30, SpurCase::FXDLO1, 140, -2, 100},
      {2, 2, 100, -1, 1, 30, SpurCase::FXDLO1, 0, 0, 0},
      // Type 3, Flo = 100, x = 70 is an output (Fin = 30): (1, -1) lies at -70.
      {3, 2, 100, 1, -1, 70, SpurCase::FXDLO2, -140, -2, 0},
      // Type 1, fixed LO 90, x = 100 is an input: the image's offset vanishes at 90.
      {1, 2, 90, -1, 1, 100, SpurCase::FXDLO1, -20, 2, 90},
      {1, 2, 90, 1, -2, 100, SpurCase::FXDLO1, 90, 0, 0},
      // Type 1, fixed input 100, x = 10 is an output (Flo = 90): (1, -2) lies at -80.
      {1, 3, 100, 1, -2, 10, SpurCase::FXDIN, -90, 1, 100},
      {1, 3, 100, 1, -1, 10, SpurCase::FXDIN, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const Mixer mix = mixer(c.type, c.fixedChoice, c.fixedFreq);
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " fixed " << c.fixedChoice << " ("
                                      << c.n << ", " << c.m << ")");
    EXPECT_EQ(spurCase(mix), c.spurCase);
    EXPECT_EQ(spurOffset(mix, c.n, c.m, c.x), c.offset);
    EXPECT_EQ(slopeDenominator(mix, c.n, c.m), c.slope);
    EXPECT_EQ(offsetFrequency(mix, c.n, c.m, 0), c.zeroOffset);
    // Away from 0 the offset frequency inverts the offset, except for a parallel product.
    const float d = spurOffset(mix, c.n, c.m, c.x);
    EXPECT_EQ(offsetFrequency(mix, c.n, c.m, d), c.slope == 0 ? 0 : c.x);
  }
}

TEST(MixerModel, OverflowEndsTheProgram) {
  // x - 3 * Fout is beyond the float range.
  const Mixer mix = mixer(1, 1, 3e38f);
  try {
    spurOffset(mix, -1, 2, 3e38f);
    FAIL() << "no overflow";
  } catch (const console::FatalError& error) {
    EXPECT_EQ(error.message, "Overflow");
  }
}

using Pairs = std::vector<std::pair<int, int>>;

Pairs visits(float minOrder, float maxOrder, ProductSigns signs = ProductSigns::Opposite) {
  Mixer mix = mixer(1, 1, 10);
  mix.minOrder = minOrder;
  mix.maxOrder = maxOrder;
  Pairs pairs;
  forEachSpurProduct(
      mix, [&](std::int16_t n, std::int16_t m) { pairs.emplace_back(n, m); }, signs);
  return pairs;
}

TEST(SpurProducts, OrdersTwoToThreeInTheirOrder) {
  EXPECT_EQ(visits(2, 3), (Pairs{{-2, 1}, {-1, 1}, {-1, 2}, {1, -2}, {1, -1}, {2, -1}}));
  // All signs: the same, then the pairs of two positive coefficients in the same order.
  EXPECT_EQ(visits(2, 3, ProductSigns::All),
            (Pairs{{-2, 1}, {-1, 1}, {-1, 2}, {1, -2}, {1, -1}, {2, -1}, {1, 1}, {1, 2}, {2, 1}}));
  // Orders 2 to 20: 190 more, none with a negative coefficient.
  const Pairs all = visits(2, 20, ProductSigns::All);
  ASSERT_EQ(all.size(), 380u + 190u);
  for (std::size_t i = 380; i < all.size(); ++i) {
    EXPECT_GT(all[i].first, 0);
    EXPECT_GT(all[i].second, 0);
  }
}

TEST(SpurProducts, OrderRanges) {
  struct Case {
    float minOrder, maxOrder;
    std::size_t count;
    int largestN, lowestOrder, highestOrder;
  };
  const Case cases[] = {
      {2, 20, 380, 19, 2, 20},
      {2, 5.5f, 20, 4, 2, 5},  // A = 4 (4.5 to the even 4); order 6 > 5.5 is left out
      {2.5f, 4, 10, 3, 3, 4},
      {4, 4.5f, 6, 3, 4, 4},  // A = 4 (3.5 to the even 4) but no order 5 fits
      {19, 20, 74, 19, 19, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.minOrder << " to " << c.maxOrder);
    const Pairs pairs = visits(c.minOrder, c.maxOrder);
    ASSERT_EQ(pairs.size(), c.count);
    // Ascending N, and ascending M within each N, each pair once; opposite signs only.
    EXPECT_TRUE(std::is_sorted(pairs.begin(), pairs.end()));
    EXPECT_EQ(std::adjacent_find(pairs.begin(), pairs.end()), pairs.end());
    int largestN = 0, lowest = 99, highest = 0;
    for (const auto& [n, m] : pairs) {
      EXPECT_TRUE((n < 0 && m > 0) || (n > 0 && m < 0)) << n << ", " << m;
      largestN = std::max(largestN, std::abs(n));
      lowest = std::min(lowest, std::abs(n) + std::abs(m));
      highest = std::max(highest, std::abs(n) + std::abs(m));
    }
    EXPECT_EQ(largestN, c.largestN);
    EXPECT_EQ(lowest, c.lowestOrder);
    EXPECT_EQ(highest, c.highestOrder);
  }
}

}  // namespace
}  // namespace mixchart
