// The spread of a loop's parts: splitmix64's published outputs, the tolerance text, the
// nearest-rank percentiles, and spreads that repeat with their seed and vanish with no tolerance.
#include "loopcalc/part_spread.h"

#include <gtest/gtest.h>

#include <cmath>

namespace loopcalc {
namespace {

TEST(SplitMix64, PublishedOutputs) {
  SplitMix64 random(1234567);
  for (std::uint64_t expected :
       {6457827717110365317ULL, 3203168211198807973ULL, 9817491932198370423ULL,
        4593380528125082431ULL, 16408922859458223821ULL}) {
    EXPECT_EQ(random.next(), expected);
  }
  SplitMix64 zero(0);
  EXPECT_EQ(zero.next(), 0xe220a8397b1dcdafULL);
  // The uniform number is the top 53 bits of the output.
  SplitMix64 again(0);
  EXPECT_EQ(again.uniform(), double(0xe220a8397b1dcdafULL >> 11) / 9007199254740992.0);
}

TEST(PartTolerance, Texts) {
  struct Case {
    const char* text;
    bool valid;
    double resistor, capacitor;
  };
  const Case cases[] = {
      {"R=1%,C=5%", true, 0.01, 0.05},
      {"C=5%,R=1%", true, 0.01, 0.05},
      {"R=0.5%", true, 0.005, 0},
      {"C=0%", true, 0, 0},
      {"R=99.9%", true, 0.999, 0},
      {"R=100%", false, 0, 0},
      {"R=-1%", false, 0, 0},
      {"R=1", false, 0, 0},
      {"L=1%", false, 0, 0},
      {"R=1%,R=2%", false, 0, 0},
      {"R=1%,", false, 0, 0},
      {"", false, 0, 0},
      {"R=%", false, 0, 0},
      {"r=1%", false, 0, 0},
      {"R=1%C=5%", false, 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<PartTolerance> t = readPartTolerance(c.text);
    ASSERT_EQ(t.has_value(), c.valid) << c.text;
    if (!t) continue;
    EXPECT_DOUBLE_EQ(t->resistor, c.resistor) << c.text;
    EXPECT_DOUBLE_EQ(t->capacitor, c.capacitor) << c.text;
  }
}

TEST(Spread, NearestRank) {
  struct Case {
    int count, percent;
    double rank;  // values are 1 .. count, shuffled
  };
  const Case cases[] = {{1, 5, 1},       {1, 95, 1},   {20, 5, 1},        {20, 50, 10},
                        {20, 95, 19},    {21, 5, 2},   {1000, 5, 50},     {1000, 95, 950},
                        {1000, 50, 500}, {1000, 0, 1}, {1000, 100, 1000}, {999, 50, 500}};
  for (const Case& c : cases) {
    std::vector<double> values;
    for (int i = c.count; i >= 1; --i) values.push_back((i * 7919) % c.count + 1);
    EXPECT_EQ(nearestRank(values, c.percent), c.rank) << c.count << " " << c.percent;
  }
}

// A loop of two parts whose crossover is their product and phase margin their ratio.
std::optional<Crossover> productLoop(const std::vector<double>& p) {
  return Crossover{p[0] * p[1], 45 * p[0] / p[1]};
}

TEST(Spread, NoToleranceIsTheNominalLoop) {
  const LoopSpread s = spreadOf({{2, 0}, {3, 0}}, 100, 1, productLoop);
  for (double v : {s.crossoverHz.min, s.crossoverHz.p05, s.crossoverHz.median, s.crossoverHz.p95,
                   s.crossoverHz.max}) {
    EXPECT_EQ(v, 6);
  }
  EXPECT_EQ(s.phaseMarginDeg.median, 30);
}

TEST(Spread, TheSameSeedGivesTheSameSpread) {
  const std::vector<DrawnPart> parts{{2, 0.05}, {3, 0.01}};
  const LoopSpread a = spreadOf(parts, 1000, 7, productLoop);
  const LoopSpread b = spreadOf(parts, 1000, 7, productLoop);
  const LoopSpread c = spreadOf(parts, 1000, 8, productLoop);
  EXPECT_EQ(a.crossoverHz.min, b.crossoverHz.min);
  EXPECT_EQ(a.crossoverHz.p05, b.crossoverHz.p05);
  EXPECT_EQ(a.phaseMarginDeg.p95, b.phaseMarginDeg.p95);
  EXPECT_EQ(a.phaseMarginDeg.max, b.phaseMarginDeg.max);
  EXPECT_NE(a.crossoverHz.min, c.crossoverHz.min);
  // Every draw lies within the tolerances: the product within 6·(1 ± 0.05)(1 ± 0.01).
  EXPECT_GE(a.crossoverHz.min, 6 * 0.95 * 0.99);
  EXPECT_LE(a.crossoverHz.max, 6 * 1.05 * 1.01);
  EXPECT_LT(a.crossoverHz.p05, a.crossoverHz.median);
  EXPECT_LT(a.crossoverHz.median, a.crossoverHz.p95);
}

// The draws in order: one uniform per part, the parts of a trial in the order given.
TEST(Spread, DrawsInOrder) {
  SplitMix64 random(3);
  const double u0 = random.uniform(), u1 = random.uniform();
  const LoopSpread s = spreadOf({{10, 0.1}, {1, 0.5}}, 1, 3, productLoop);
  EXPECT_DOUBLE_EQ(s.crossoverHz.median, 10 * (1 + 0.1 * (2 * u0 - 1)) * (1 + 0.5 * (2 * u1 - 1)));
}

}  // namespace
}  // namespace loopcalc
