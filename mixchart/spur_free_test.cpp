// Spur-free bands: the spur frequency in double against the model, where each product intrudes,
// the intervals of a small case, the summary, and the intervals against a dense sampling.
#include "mixchart/spur_free.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "mixchart/spur_frequency.h"
#include "mixchart/state_setup.h"

namespace mixchart {
namespace {

// Tests the free-band analysis from its parts up to the whole. The spur frequency's terms are
// checked against the model's float offsets first, then single products' intervals, the complete
// interval walk, the level filter and the summary, mostly through tables of hand-worked cases.
// mixerFor builds a mixer by way of a State, and questionFor wraps it with a band and a range,
// taking the fixed frequency from the mixer so that the two agree. The last test compares
// findFreeBands with directSpurFrequency, a second derivation that shares no terms with
// spurFrequency.
Mixer mixerFor(float type, FixedFrequency which, float fixedFreq, float minOrder = 2,
               float maxOrder = 20) {
  State state;
  setConversionType(state, type);
  setFixedFrequency(state, which, fixedFreq);
  state.minOrder = minOrder;
  state.maxOrder = maxOrder;
  return mixerOf(state);
}

// Level and threshold stay unset here, so no product is dropped for its level; a test that needs
// them sets them on the result. The fixed frequency is the mixer's float widened, so 70.3f keeps
// its float value instead of becoming the double 70.3.
FreeBandQuestion questionFor(const Mixer& mixer, Band band, double from, double to) {
  FreeBandQuestion question;
  question.mixer = mixer;
  question.fixedFreq = console::wide(mixer.fixedFreq);
  question.signs = ProductSigns::All;
  question.from = from;
  question.to = to;
  question.band = band;
  return question;
}

constexpr FixedFrequency kWhich[] = {FixedFrequency::Output, FixedFrequency::Lo,
                                     FixedFrequency::Input};

TEST(SpurFrequency, IsTheModelsOffsetInDouble) {
  // Rounded to float, the offset in double is the model's own, bit for bit.
  for (float type = 1; type <= 5; ++type) {
    for (FixedFrequency which : kWhich) {
      // 70.3 has no exact binary form, so a different grouping or an early rounding can show in
      // the comparison, which a whole number might hide.
      const Mixer mixer = mixerFor(type, which, 70.3f, 2, 9);
      forEachSpurProduct(
          mixer,
          [&](std::int16_t n, std::int16_t m) {
            const SpurFrequency spur = spurFrequency(mixer, console::wide(mixer.fixedFreq), n, m);
            // At x = 0 the slope drops out and the intercept over the divisor is tested alone; the
            // others add a fraction, a negative and a large value.
            for (float x : {0.0f, 913.7f, -12.25f, 1E5f}) {
              EXPECT_EQ(console::storeReal(offsetAt(spur, console::wide(x))),
                        spurOffset(mixer, n, m, x))
                  << type << " " << n << ":" << m << " at " << x;
            }
          },
          ProductSigns::All);
    }
  }
}

TEST(SpurFree, WhereEachProductIntrudes) {
  struct Case {
    const char* what;
    float type;
    FixedFrequency which;
    float fixedFreq;
    double from, to;
    std::int16_t n, m;
    // Empty means that findIntruders must not list the product at all.
    std::optional<std::pair<double, double>> intrudes;
  };
  // The band is 100 to 200. Type 4 with a fixed LO F: the spur frequency is N*x + (M - N)*F.
  // Type 1 with a fixed LO F: (x - (M + 1)*F) / N.
  constexpr auto kLo = FixedFrequency::Lo;
  // First row traced: the terms are slope 1, intercept -120 and divisor 1, so the spur reaches 100
  // at (100 + 120) / 2 = 110 and 200 at (200 + 120) / 2 = 160. In the third row 320 - x is in the
  // band from 120 to 220, and the band's own upper edge cuts that to 200, because x must lie in
  // the band as well.
  const Case cases[] = {
      {"enters and leaves: 2x - 120", 4, kLo, 10, 0, 1000, 2, -10, {{110, 160}}},
      {"covers the band: (x + 130) / 2", 1, kLo, 10, 0, 1000, 2, -14, {{100, 200}}},
      {"falls as x rises: 320 - x", 1, kLo, 16, 0, 1000, -1, 19, {{120, 200}}},
      {"the range cuts it: 2x - 120", 4, kLo, 10, 130, 150, 2, -10, {{130, 150}}},
      {"parallel, 10 above x", 4, kLo, 10, 0, 1000, 1, 2, {{100, 190}}},
      {"parallel, 20 below x", 4, kLo, 10, 0, 1000, 1, -1, {{120, 200}}},
      {"parallel, the range leaves a part", 4, kLo, 10, 150, 1000, 1, 2, {{150, 190}}},
      {"parallel, 110 above x: outside", 4, kLo, 10, 0, 1000, 1, 12, {}},
      {"parallel, 100 above x: touches at 100", 4, kLo, 10, 0, 1000, 1, 11, {}},
      {"2x touches the band's lower edge at 100", 4, kLo, 10, 0, 1000, 2, 2, {}},
      {"2x - 120 outside the range", 4, kLo, 10, 170, 1000, 2, -10, {}},
      {"the wanted product never intrudes", 4, kLo, 10, 0, 1000, 1, 1, {}},
      {"the wanted product of type 1", 1, FixedFrequency::Output, 10, 0, 1000, 1, -1, {}},
  };
  for (const Case& c : cases) {
    const FreeBandQuestion question =
        questionFor(mixerFor(c.type, c.which, c.fixedFreq), Band{100, 200}, c.from, c.to);
    std::optional<std::pair<double, double>> found;
    for (const Intruder& intruder : findIntruders(question)) {
      if (intruder.n == c.n && intruder.m == c.m) found = std::pair{intruder.x1, intruder.x2};
    }
    // Exact equality is fair because the inputs are small whole numbers and the expected ends
    // divide out without rounding.
    EXPECT_EQ(found, c.intrudes) << c.what;
  }
}

TEST(SpurFree, IntervalsOfASmallCase) {
  // Type 4, LO 10, orders 2 to 3, band and range 50 to 200: (1, -2) intrudes from 80, (1, -1)
  // from 70, (2, -1) up to 115, (1, 2) up to 190 and (2, 1) up to 105; the rest lie below 0.
  struct Case {
    ProductSigns signs;
    // Each interval's ends, then its intruders as "N:M" in the walk's order; the comparison is of
    // strings, so a changed order fails too.
    std::vector<std::pair<std::pair<double, double>, std::string>> intervals;
  };
  // With opposite signs alone, (1, 2) and (2, 1) are gone, and with them the cuts at 190 and 105:
  // six intervals become four. A cut must exist only where some listed product enters or leaves.
  const Case cases[] = {
      {ProductSigns::Opposite,
       {{{50, 70}, "2:-1"},
        {{70, 80}, "1:-1 2:-1"},
        {{80, 115}, "1:-2 1:-1 2:-1"},
        {{115, 200}, "1:-2 1:-1"}}},
      {ProductSigns::All,
       {{{50, 70}, "2:-1 1:2 2:1"},
        {{70, 80}, "1:-1 2:-1 1:2 2:1"},
        {{80, 105}, "1:-2 1:-1 2:-1 1:2 2:1"},
        {{105, 115}, "1:-2 1:-1 2:-1 1:2"},
        {{115, 190}, "1:-2 1:-1 1:2"},
        {{190, 200}, "1:-2 1:-1"}}},
  };
  for (const Case& c : cases) {
    FreeBandQuestion question =
        questionFor(mixerFor(4, FixedFrequency::Lo, 10, 2, 3), Band{50, 200}, 50, 200);
    question.signs = c.signs;
    const FreeBands bands = findFreeBands(question);
    std::vector<std::pair<std::pair<double, double>, std::string>> found;
    for (const FreeInterval& interval : bands.intervals) {
      std::string names;
      // The intervals hold indices into bands.intruders, so they mean nothing without that vector;
      // they are turned into names before comparing.
      for (std::size_t i : interval.intruders) {
        names += (names.empty() ? "" : " ") + std::to_string(bands.intruders[i].n) + ":" +
                 std::to_string(bands.intruders[i].m);
      }
      found.push_back({{interval.x1, interval.x2}, names});
    }
    EXPECT_EQ(found, c.intervals);
  }
}

TEST(SpurFree, LevelsAndTheThreshold) {
  // (1, 2) at -60 dBc, (1, -1) at -80, the rest unknown; -70 leaves out only (1, -1).
  FreeBandQuestion question =
      questionFor(mixerFor(4, FixedFrequency::Lo, 10, 2, 3), Band{50, 200}, 50, 200);
  // nullopt stands for an unknown level, which no threshold may remove.
  question.level = [](int n, int m) -> std::optional<double> {
    if (n == 1 && m == 2) return -60.0;
    if (n == 1 && m == -1) return -80.0;
    return std::nullopt;
  };
  struct Case {
    std::optional<double> threshold;
    std::map<std::pair<int, int>, std::optional<double>> intruders;
  };
  // The -60 row pins the boundary: (1, 2) lies exactly at the threshold and stays. At -50 both
  // known products go and the three unknown ones remain.
  const Case cases[] = {
      {std::nullopt,
       {{{1, -2}, {}}, {{1, -1}, -80.0}, {{2, -1}, {}}, {{1, 2}, -60.0}, {{2, 1}, {}}}},
      {-70.0, {{{1, -2}, {}}, {{2, -1}, {}}, {{1, 2}, -60.0}, {{2, 1}, {}}}},
      {-60.0, {{{1, -2}, {}}, {{2, -1}, {}}, {{1, 2}, -60.0}, {{2, 1}, {}}}},
      {-50.0, {{{1, -2}, {}}, {{2, -1}, {}}, {{2, 1}, {}}}},
  };
  for (const Case& c : cases) {
    question.threshold = c.threshold;
    // A map makes this check independent of the order in which the intruders are listed.
    std::map<std::pair<int, int>, std::optional<double>> found;
    for (const Intruder& intruder : findIntruders(question))
      found[{intruder.n, intruder.m}] = intruder.level;
    EXPECT_EQ(found, c.intruders) << c.threshold.value_or(0);
  }
}

TEST(SpurFree, WorstLevelAndLowestOrder) {
  // The values are n, m, order, level, x1 and x2; the interval 0 to 1 is filler, as neither
  // function under test concerns positions.
  const std::vector<Intruder> intruders = {
      {1, -2, 3, std::nullopt, 0, 1}, {3, -1, 4, -75.5, 0, 1}, {2, -3, 5, -40.25, 0, 1}};
  struct Case {
    std::vector<std::size_t> which;
    std::optional<double> worst;
    std::optional<int> lowest;
  };
  // Worst means highest, so -40.25 beats -75.5. In the last row the product of unknown level adds
  // nothing to the worst level, yet its order 3 still counts as the lowest.
  const Case cases[] = {
      {{}, std::nullopt, std::nullopt},
      {{0}, std::nullopt, 3},
      {{1, 2}, -40.25, 4},
      {{0, 1}, -75.5, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(worstLevel(intruders, c.which), c.worst);
    EXPECT_EQ(lowestOrder(intruders, c.which), c.lowest);
  }
}

TEST(SpurFree, Summary) {
  // Builds an analysis from pairs of interval end and free flag, starting at 0, so neighbours
  // share their ends. The list must not be empty, since its last end becomes the range's end.
  // Occupied intervals all point to one default intruder whose own x1 and x2 are 0, so the
  // expected fractions can come only from the intervals' index lists.
  const auto bands = [](std::vector<std::pair<double, bool>> ends) {
    FreeBands made;
    made.range = Band{0, ends.back().first};
    made.intruders = {Intruder{}};
    double start = 0;
    for (const auto& [end, free] : ends) {
      made.intervals.push_back(FreeInterval{
          start, end, free ? std::vector<std::size_t>{} : std::vector<std::size_t>{0}});
      start = end;
    }
    return made;
  };
  struct Case {
    FreeBands bands;
    double fraction;
    std::optional<std::pair<double, double>> widest;
  };
  // First row: the free lengths 1 + 1 + 1 over 6 give 0.5, and of three equally wide free
  // intervals the first, 0 to 1, is expected. Second row: 2 over 8 gives 0.25.
  const Case cases[] = {
      {bands({{1, true}, {3, false}, {4, true}, {5, false}, {6, true}}), 0.5, {{0, 1}}},
      {bands({{1, false}, {3, true}, {8, false}}), 0.25, {{1, 3}}},
      {bands({{8, false}}), 0, {}},
      {bands({{8, true}}), 1, {{0, 8}}},
  };
  for (const Case& c : cases) {
    const FreeSummary summary = summarize(c.bands);
    EXPECT_EQ(summary.freeFraction, c.fraction);
    // Band declares no equality operator, so its edges are copied into a pair to be compared.
    std::optional<std::pair<double, double>> widest;
    if (summary.widestFree)
      widest = std::pair{summary.widestFree->lower, summary.widestFree->upper};
    EXPECT_EQ(widest, c.widest);
  }
}

// The spur frequency at x straight from the mixer's relations: the third frequency from the
// wanted product, then the spur's own equation.
double directSpurFrequency(const Mixer& mixer, double fixed, int n, int m, double x) {
  const double kin = console::wide(mixer.inputSign);
  const double klo = console::wide(mixer.loSign);
  switch (spurCase(mixer)) {
    case SpurCase::FXDOUT:  // x = Fin; N*Fs + M*Flo = Fout
      // The inner quotient is Flo, solved from Fout = Kin*x + Klo*Flo; the spur equation is then
      // solved for Fs, which needs N other than 0.
      return (fixed - m * ((fixed - kin * x) / klo)) / n;
    case SpurCase::FXDLO1:  // x = Fin; Fout = Kin*x + Klo*Flo
      return ((kin * x + klo * fixed) - m * fixed) / n;
    case SpurCase::FXDLO2:  // x = Fout; Fs = N*Fin + M*Flo
      // With both signs 1, Flo = 10, N = 2, M = -10 and x = 110, Fin is 100 and the result 2*100 -
      // 100 = 100.
      return n * ((x - klo * fixed) / kin) + m * fixed;
    case SpurCase::FXDIN:
      break;
  }
  return n * fixed + m * ((x - kin * fixed) / klo);  // x = Fout, Fin fixed
}

TEST(SpurFree, IntervalsAgreeWithADenseSampling) {
  struct Case {
    float type;
    FixedFrequency which;
    float fixedFreq;
    float center, bandwidth, from, to;
  };
  // The ranges are cut by the band in different ways: in the first row the band starts near 901.3,
  // above 900, while the range ends at 1000, inside it; in the last row 0 to 5000 holds the whole
  // band, so the band itself is analysed.
  const Case cases[] = {
      {1, FixedFrequency::Output, 75, 950, 100, 900, 1000},
      {1, FixedFrequency::Lo, 870.5f, 950, 100, 880, 1020},
      {2, FixedFrequency::Output, 60, 950, 100, 900, 1000},
      {3, FixedFrequency::Lo, 300, 950, 150, 900, 1000},
      {3, FixedFrequency::Input, 140, 950, 300, 850, 1100},
      {4, FixedFrequency::Lo, 810.25f, 950, 80, 900, 1000},
      {5, FixedFrequency::Lo, 800, 950, 100, 900, 1000},
      {5, FixedFrequency::Input, 90, 1000, 300, 700, 1300},
      {4, FixedFrequency::Output, 1800, 900, 200, 0, 5000},
  };
  for (const Case& c : cases) {
    FreeBandQuestion question =
        questionFor(mixerFor(c.type, c.which, c.fixedFreq, 2, 20),
                    filterBand(console::wide(c.center), console::wide(c.bandwidth)),
                    console::wide(c.from), console::wide(c.to));
    const FreeBands bands = findFreeBands(question);
    const Band range = bands.range;
    // An assertion that stops the test, because front() and back() on an empty vector are
    // undefined.
    ASSERT_FALSE(bands.intervals.empty());
    EXPECT_EQ(bands.intervals.front().x1, range.lower);
    EXPECT_EQ(bands.intervals.back().x2, range.upper);
    for (std::size_t i = 1; i < bands.intervals.size(); ++i) {
      EXPECT_EQ(bands.intervals[i].x1, bands.intervals[i - 1].x2);
      EXPECT_NE(bands.intervals[i].intruders, bands.intervals[i - 1].intruders);
    }
    const Band& band = question.band;
    // x only rises over the samples, so this index moves forward and is never reset. The search
    // stays in bounds because the last interval ends at the range's upper end, above the last
    // sample.
    std::size_t interval = 0;
    std::size_t checked = 0;
    for (int k = 0; k < 10000; ++k) {
      // The midpoints of 10000 equal steps, so neither end of the range is sampled: from 900 to
      // 1000 the first x would be 900.005.
      const double x = range.lower + (range.upper - range.lower) * (k + 0.5) / 10000;
      while (bands.intervals[interval].x2 < x) ++interval;
      const FreeInterval& at = bands.intervals[interval];
      // Near an interval's end the two derivations may round to opposite sides, so such samples
      // are skipped. At x = 950 the margin is about 1e-6, far below the sampling step.
      const double tolerance = 1e-9 * std::abs(x);
      if (x - at.x1 < tolerance || at.x2 - x < tolerance) continue;
      std::vector<std::pair<int, int>> direct;
      forEachSpurProduct(
          question.mixer,
          [&](std::int16_t n, std::int16_t m) {
            // The wanted product's frequency is x itself, so it would count as in the band at each
            // sample; the analysis leaves it out.
            if (n == question.mixer.inputSign && m == question.mixer.loSign) return;
            const double fs = directSpurFrequency(question.mixer, question.fixedFreq, n, m, x);
            if (band.lower <= fs && fs <= band.upper) direct.emplace_back(n, m);
          },
          ProductSigns::All);
      std::vector<std::pair<int, int>> listed;
      for (std::size_t i : at.intruders)
        listed.emplace_back(bands.intruders[i].n, bands.intruders[i].m);
      // Both lists follow the walk's order, so they can be compared without sorting.
      ASSERT_EQ(listed, direct) << "type " << c.type << " at " << x;
      ++checked;
    }
    // Keeps the skipping honest: were too many samples passed over, the loop could succeed while
    // comparing little.
    EXPECT_GT(checked, 9900u);
  }
}

}  // namespace
}  // namespace mixchart
