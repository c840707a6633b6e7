// The candidates of a frequency plan, each analysed, and their ranking.
#include "mixchart/frequency_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <tuple>

#include "console/model/checked_math.h"

namespace mixchart {
namespace {

// The worst level as a rank: no intruders, then known levels from the lowest, then unknown only.
std::tuple<int, double> levelRank(const PlanRow& row) {
  if (row.intruders == 0) return {0, 0.0};
  if (row.worstLevel) return {1, *row.worstLevel};
  return {2, 0.0};
}

// The lowest order, none intruding counting as the highest.
int orderRank(const PlanRow& row) {
  return row.lowestOrder ? *row.lowestOrder : std::numeric_limits<int>::max();
}

// A STEP such as 0.1 is a float a little off its decimal value, so that i steps of it may pass B
// by far more than 1e-9 of B (ten steps of 0.1 from 0 give 1.0000000149). A candidate that rounds
// to a float not above B is the B that was meant.
bool roundsToAtMost(double candidate, float last) {
  if (!(std::abs(candidate) <= console::wide(std::numeric_limits<float>::max()))) return false;
  return static_cast<float>(candidate) <= last;
}

}  // namespace

std::vector<double> planCandidates(float first, float last, float step, std::size_t limit) {
  const double end = console::wide(last) * (last < 0 ? 1 - 1e-9 : 1 + 1e-9);
  std::vector<double> candidates;
  for (std::size_t i = 0; candidates.size() <= limit; ++i) {
    const double candidate = console::wide(first) + static_cast<double>(i) * console::wide(step);
    if (!(candidate <= end || roundsToAtMost(candidate, last))) break;
    candidates.push_back(candidate);
  }
  return candidates;
}

PlanRow planRow(const FreeBandQuestion& question, double fixedFreq) {
  FreeBandQuestion candidate = question;
  candidate.fixedFreq = fixedFreq;
  const std::vector<Intruder> intruders = findIntruders(candidate);
  const Band range = analysedRange(candidate);
  std::vector<std::size_t> all(intruders.size());
  std::iota(all.begin(), all.end(), std::size_t{0});
  PlanRow row;
  row.fixedFreq = fixedFreq;
  row.freeFraction = freeLength(range, intruders) / (range.upper - range.lower);
  row.intruders = intruders.size();
  row.worstLevel = worstLevel(intruders, all);
  row.lowestOrder = lowestOrder(intruders, all);
  return row;
}

bool ranksBefore(const PlanRow& a, const PlanRow& b) {
  if (a.freeFraction != b.freeFraction) return a.freeFraction > b.freeFraction;
  if (levelRank(a) != levelRank(b)) return levelRank(a) < levelRank(b);
  if (orderRank(a) != orderRank(b)) return orderRank(a) > orderRank(b);
  return a.fixedFreq < b.fixedFreq;
}

std::vector<PlanRow> rankPlans(const FreeBandQuestion& question,
                               const std::vector<double>& candidates) {
  std::vector<PlanRow> rows;
  rows.reserve(candidates.size());
  for (double candidate : candidates) rows.push_back(planRow(question, candidate));
  std::stable_sort(rows.begin(), rows.end(), ranksBefore);
  return rows;
}

}  // namespace mixchart
