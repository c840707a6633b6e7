// One row of the spur report at one frequency.
#include "mixchart/spur_rows.h"

#include "console/model/checked_math.h"

namespace mixchart {

// Works out a product's offset, zero-offset frequency and spur frequency at x, then decides
// whether it is listed.
std::optional<SpurRow> spurRow(const Mixer& mixer, std::int16_t n, std::int16_t m, float x,
                               float delta) {
  SpurRow row;
  row.n = n;
  row.m = m;
  row.offset = spurOffset(mixer, n, m, x);
  row.zeroOffsetFreq = offsetFrequency(mixer, n, m, 0);
  row.spurFreq = console::storeReal(console::wide(x) + console::wide(row.offset));
  // Written as a negated comparison, so a NaN is rejected as well; the offset test below works
  // likewise.
  if (!(row.spurFreq > 0)) return std::nullopt;
  if (!(-delta <= row.offset && row.offset <= delta)) return std::nullopt;
  row.parallel = slopeDenominator(mixer, n, m) == 0;
  return row;
}

}  // namespace mixchart
