// The preferred values: the lists of each series, and the rounding to them (neighbours and their
// geometric mean, exact values, the edges of a decade, every decade).
#include "loopcalc/e_series.h"

#include <gtest/gtest.h>

#include <cmath>

namespace loopcalc {
namespace {

TEST(ESeries, Lists) {
  const std::vector<int> e24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                             33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
  const std::vector<int> e96{100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137,
                             140, 143, 147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191,
                             196, 200, 205, 210, 215, 221, 226, 232, 237, 243, 249, 255, 261, 267,
                             274, 280, 287, 294, 301, 309, 316, 324, 332, 340, 348, 357, 365, 374,
                             383, 392, 402, 412, 422, 432, 442, 453, 464, 475, 487, 499, 511, 523,
                             536, 549, 562, 576, 590, 604, 619, 634, 649, 665, 681, 698, 715, 732,
                             750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
  std::vector<int> e48;
  for (std::size_t i = 0; i < e96.size(); i += 2) e48.push_back(e96[i]);
  EXPECT_EQ(seriesDigits(ESeries::E6), (std::vector<int>{10, 15, 22, 33, 47, 68}));
  EXPECT_EQ(seriesDigits(ESeries::E12),
            (std::vector<int>{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82}));
  EXPECT_EQ(seriesDigits(ESeries::E24), e24);
  EXPECT_EQ(seriesDigits(ESeries::E48), e48);
  EXPECT_EQ(seriesDigits(ESeries::E96), e96);
  for (const char* name : {"E6", "E12", "E24", "E48", "E96"}) {
    ASSERT_TRUE(seriesNamed(name)) << name;
    EXPECT_EQ(seriesName(*seriesNamed(name)), name);
  }
  for (const char* name : {"E3", "e24", "E24 ", ""}) EXPECT_FALSE(seriesNamed(name)) << name;
}

// Between two neighbours, the value just below their geometric mean goes down and the mean
// itself (the first double whose square reaches their product) goes up.
TEST(ESeries, TiesGoToTheLarger) {
  for (ESeries series : {ESeries::E6, ESeries::E12, ESeries::E24, ESeries::E48, ESeries::E96}) {
    std::vector<int> digits = seriesDigits(series);
    digits.push_back(digits.front() * 10);
    for (std::size_t i = 0; i + 1 < digits.size(); ++i) {
      const double low = digits[i], high = digits[i + 1];
      double mean = std::sqrt(low * high);
      while (mean * mean < low * high) mean = std::nextafter(mean, high);
      while (std::nextafter(mean, low) * std::nextafter(mean, low) >= low * high) {
        mean = std::nextafter(mean, low);
      }
      EXPECT_EQ(roundToSeries(mean, series), high) << seriesName(series) << " " << low;
      EXPECT_EQ(roundToSeries(std::nextafter(mean, low), series), low)
          << seriesName(series) << " " << low;
    }
  }
}

TEST(ESeries, RoundingInEveryDecade) {
  struct Case {
    ESeries series;
    double value, rounded;
  };
  const Case cases[] = {
      {ESeries::E24, 4.7E-9, 4.7E-9},  // a series value stays
      {ESeries::E24, 4.8E-9, 4.7E-9},
      {ESeries::E24, 262.915, 270},
      {ESeries::E24, 1903.97, 2000},
      {ESeries::E24, 1.0942649E-8, 1.1E-8},
      {ESeries::E6, 1, 1},  // the first value of a decade
      {ESeries::E6, 1E6, 1E6},
      {ESeries::E6, 9.5E3, 1E4},  // up into the next decade
      {ESeries::E24, 999, 1000},  // 0.999 of a decade
      {ESeries::E96, 0.999E-12, 1E-12},
      {ESeries::E96, 9.7E-12, 9.76E-12},
      {ESeries::E12, 1.09, 1.0},
      {ESeries::E12, 1.1, 1.2},  // above the mean 1.0954
      {ESeries::E48, 168.761E-9, 169E-9},
      {ESeries::E96, 3.33E22, 3.32E22},
      {ESeries::E6, 2.7E-3, 3.3E-3},
      {ESeries::E6, 2.6E-3, 2.2E-3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(roundToSeries(c.value, c.series), c.rounded)
        << seriesName(c.series) << " " << c.value;
  }
}

}  // namespace
}  // namespace loopcalc
