// Spur-free bands: where in a filter's pass band [L, U] the variable frequency x can lie with no
// spur product in the band with it. A product intrudes at x when x and its spur frequency
// x + DELTAFx(x) both lie in [L, U]; the spur frequency is linear in x (spur_frequency.h), so each
// product intrudes on one interval of x, solved exactly from where its spur frequency equals L and
// U. The range analysed, [max(L, F1), min(U, F2)], falls into the open intervals between those
// ends; each interval has one set of intruders. Everything in double, no I/O.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "mixchart/mixer_model.h"

namespace mixchart {

// The level of product (N, M) in dBc, or none where it is unknown. An empty function knows none.
using LevelOf = std::function<std::optional<double>(int n, int m)>;

// A pass band's edges.
struct Band {
  double lower = 0;
  double upper = 0;
};

// The band of width `bandwidth` centred geometrically on `center`, the plot dialogue's formula in
// double: upper = (sqrt(B^2 + 4 Fc^2) + B) / 2, lower = upper - B.
Band filterBand(double center, double bandwidth);

struct FreeBandQuestion {
  Mixer mixer;  // the conversion, which frequency is fixed and the orders; not its fixedFreq
  double fixedFreq = 0;
  ProductSigns signs = ProductSigns::All;
  double from = 0;  // F1, F2: the range of x looked at
  double to = 0;
  Band band;
  LevelOf level;
  // Products whose known level lies below this are left out; unknown levels always stay.
  std::optional<double> threshold;
};

// The range analysed, [max(L, F1), min(U, F2)]; its lower end is not below its upper one when
// the band misses the range.
Band analysedRange(const FreeBandQuestion& question);

// A product that intrudes somewhere in the range.
struct Intruder {
  std::int16_t n = 0;
  std::int16_t m = 0;
  int order = 0;  // |N| + |M|
  std::optional<double> level;
  double x1 = 0;  // where it intrudes: the open interval (x1, x2) within the range
  double x2 = 0;
};

// One interval of the range and the products intruding there, as indices into
// FreeBands::intruders, in the walk's order. An empty set is a free interval.
struct FreeInterval {
  double x1 = 0;
  double x2 = 0;
  std::vector<std::size_t> intruders;
};

struct FreeBands {
  Band range;
  std::vector<Intruder> intruders;      // in the walk's order
  std::vector<FreeInterval> intervals;  // in order of x, covering the range without a gap
};

// The analysis. The wanted product (N = Kin, M = Klo, whose offset is 0 everywhere) never
// intrudes; nor does a product that meets the band at a single x. Consecutive intervals differ in
// their intruders. The range must have lower < upper.
FreeBands findFreeBands(const FreeBandQuestion& question);

// The products of the question that intrude somewhere, without the intervals.
std::vector<Intruder> findIntruders(const FreeBandQuestion& question);

// The summary of an analysis: the free length over the range's length, and the widest free
// interval (the first of equally wide ones), none when nothing is free.
struct FreeSummary {
  double freeFraction = 0;
  std::optional<Band> widestFree;
};

FreeSummary summarize(const FreeBands& bands);

// The free length of the range given the intruders' intervals: the sum of the lengths of the
// intervals that no intruder covers, in order of x (so findFreeBands and the plan agree exactly).
double freeLength(const Band& range, const std::vector<Intruder>& intruders);

// Over a set of intruders: the highest known level (none if none is known) and the lowest order
// (none if the set is empty).
std::optional<double> worstLevel(const std::vector<Intruder>& intruders,
                                 const std::vector<std::size_t>& which);
std::optional<int> lowestOrder(const std::vector<Intruder>& intruders,
                               const std::vector<std::size_t>& which);

}  // namespace mixchart
