// The rows of the spur report at one frequency: each product's offset from the entered frequency,
// the frequency at which that offset vanishes and the spur's own frequency, under the report's
// rule. No I/O; the report screen and the table command share it.
#pragma once

#include <cstdint>
#include <optional>

#include "mixchart/mixer_model.h"

namespace mixchart {

struct SpurRow {
  std::int16_t n = 0;
  std::int16_t m = 0;
  float offset = 0;          // DELTAFx at x
  float zeroOffsetFreq = 0;  // x(0): where DELTAFx is 0; 0 for a parallel product
  float spurFreq = 0;        // x + DELTAFx
  bool parallel = false;     // the slope denominator is 0: the offset is the same at every x
};

// The row of product (N, M) at x; none unless its spur frequency is above 0 and
// -delta <= DELTAFx <= delta (so a negative delta lists nothing).
std::optional<SpurRow> spurRow(const Mixer& mixer, std::int16_t n, std::int16_t m, float x,
                               float delta);

}  // namespace mixchart
