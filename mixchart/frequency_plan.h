// Choosing a frequency plan: the spur-free analysis (spur_free.h) for each candidate value of the
// fixed frequency, and the candidates ranked best first. No I/O.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "mixchart/spur_free.h"

namespace mixchart {

// The candidates first + i*step, i = 0, 1, ..., each computed from i in double from the floats
// widened, while first + i*step <= last*(1 + 1e-9) (the tolerance taken towards larger values also
// for a negative last) or the candidate rounded to float is not above last (a step like 0.1 lies
// off its decimal value by more than that tolerance covers). step > 0 and first <= last. Returns
// at most limit + 1 values, so that a caller can refuse more than limit without making them all.
std::vector<double> planCandidates(float first, float last, float step, std::size_t limit);

// One candidate: its free fraction, how many distinct products intrude anywhere, the highest known
// level among them (none when none is known) and their lowest order (none when none intrudes).
struct PlanRow {
  double fixedFreq = 0;
  double freeFraction = 0;
  std::size_t intruders = 0;
  std::optional<double> worstLevel;
  std::optional<int> lowestOrder;
};

// The analysis of the question with fixedFreq set to the candidate.
PlanRow planRow(const FreeBandQuestion& question, double fixedFreq);

// Whether a ranks before b: the larger free fraction (compared exactly); then the lower worst level
// (no intruders first, then known levels from the lowest, then intruders of unknown level only);
// then the higher lowest order (none intruding first); then the smaller fixed frequency.
bool ranksBefore(const PlanRow& a, const PlanRow& b);

// Every candidate's row, best first.
std::vector<PlanRow> rankPlans(const FreeBandQuestion& question,
                               const std::vector<double>& candidates);

}  // namespace mixchart
