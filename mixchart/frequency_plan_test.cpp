// Frequency plans: the candidates, their ranking, and each candidate's row against the free
// analysis of the same fixed frequency.
#include "mixchart/frequency_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mixchart/state_setup.h"

namespace mixchart {
namespace {

TEST(FrequencyPlan, Candidates) {
  struct Case {
    float first, last, step;
    std::size_t count;
  };
  const Case cases[] = {
      {60, 90, 0.5f, 61},  {5, 5, 1, 1},
      {0, 1, 0.1f, 11},  // ten steps of the float 0.1 pass 1 by 1.5e-8
      {60, 90, 0.3f, 101}, {0, 0.25f, 0.1f, 3},
      {-10, -5, 1, 6},  // a negative end keeps its tolerance on the larger side
      {1, 2, 0.75f, 2},
  };
  for (const Case& c : cases) {
    const std::vector<double> candidates = planCandidates(c.first, c.last, c.step, 100000);
    ASSERT_EQ(candidates.size(), c.count) << c.first << ":" << c.last << ":" << c.step;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      // Each from i, never by adding up.
      EXPECT_EQ(candidates[i],
                console::wide(c.first) + static_cast<double>(i) * console::wide(c.step));
    }
  }
  // More than the limit: one past it, so that the caller can refuse.
  EXPECT_EQ(planCandidates(0, 1E6f, 1, 100000).size(), 100001u);
  EXPECT_EQ(planCandidates(1, 100000, 1, 100000).size(), 100000u);
}

TEST(FrequencyPlan, RankingOrder) {
  // name, fixed, free fraction, intruders, worst level, lowest order.
  struct Named {
    const char* name;
    PlanRow row;
  };
  const std::vector<Named> rows = {
      {"unknown only", {1, 0.5, 1, std::nullopt, 9}},
      {"-60", {2, 0.5, 2, -60.0, 7}},
      {"-70 order 5", {3, 0.5, 2, -70.0, 5}},
      {"-70 order 6 at 4", {4, 0.5, 3, -70.0, 6}},
      {"-70 order 6 at 0.5", {0.5, 0.5, 3, -70.0, 6}},
      {"free", {5, 1, 0, std::nullopt, std::nullopt}},
      {"a hair more free", {9, 0.5000000000000001, 5, -10.0, 2}},
      {"free too, higher", {6, 1, 0, std::nullopt, std::nullopt}},
  };
  const std::vector<std::string> best = {"free",
                                         "free too, higher",
                                         "a hair more free",
                                         "-70 order 6 at 0.5",
                                         "-70 order 6 at 4",
                                         "-70 order 5",
                                         "-60",
                                         "unknown only"};
  std::vector<Named> sorted = rows;
  std::reverse(sorted.begin(), sorted.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Named& a, const Named& b) { return ranksBefore(a.row, b.row); });
  std::vector<std::string> names;
  for (const Named& named : sorted) names.push_back(named.name);
  EXPECT_EQ(names, best);
  for (const Named& named : rows) EXPECT_FALSE(ranksBefore(named.row, named.row)) << named.name;
}

TEST(FrequencyPlan, EachRowIsTheFreeAnalysisOfItsCandidate) {
  // A receiver tuning 900 to 1000 (type 1, the IF fixed) behind a preselector of that band.
  State state;
  setConversionType(state, 1);
  setFixedFrequency(state, FixedFrequency::Output, 60);
  state.minOrder = 2;
  state.maxOrder = 9;
  FreeBandQuestion question;
  question.mixer = mixerOf(state);
  question.from = 900;
  question.to = 1000;
  question.band = filterBand(console::wide(950.0f), console::wide(100.0f));
  question.level = [](int n, int m) -> std::optional<double> {
    if (std::abs(n) > 3) return std::nullopt;
    return -20.0 * std::abs(n) - 5.0 * std::abs(m);
  };
  const std::vector<double> candidates = planCandidates(60, 90, 0.5f, 100000);
  const std::vector<PlanRow> rows = rankPlans(question, candidates);
  ASSERT_EQ(rows.size(), candidates.size());
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_TRUE(ranksBefore(rows[i - 1], rows[i]));
  for (const PlanRow& row : rows) {
    FreeBandQuestion candidate = question;
    candidate.fixedFreq = row.fixedFreq;
    const FreeBands bands = findFreeBands(candidate);
    std::vector<std::size_t> all(bands.intruders.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    EXPECT_EQ(row.freeFraction, summarize(bands).freeFraction) << row.fixedFreq;
    EXPECT_EQ(row.intruders, bands.intruders.size()) << row.fixedFreq;
    EXPECT_EQ(row.worstLevel, worstLevel(bands.intruders, all)) << row.fixedFreq;
    EXPECT_EQ(row.lowestOrder, lowestOrder(bands.intruders, all)) << row.fixedFreq;
  }
}

}  // namespace
}  // namespace mixchart
