// A spur product's frequency as a linear function of the variable frequency x, in double: the
// mixer model's offset formulas (mixer_model.h), term for term in the same grouping, with the fixed
// frequency as a double and nothing rounded to float. The band analyses (free, plan) work on it,
// so that where a spur enters a band is solved exactly rather than sampled.
#pragma once

#include <cstdint>

#include "mixchart/mixer_model.h"

namespace mixchart {

// DELTAFx(x) = (slope * x + intercept) / divisor, with, by spur case:
//   FXDOUT  slope M*Kin - N*Klo   intercept -(M - Klo)*Fout         divisor N*Klo
//   FXDLO1  slope Kin - N         intercept -(M - Klo)*Flo          divisor N
//   FXDLO2  slope -(Kin - N)      intercept (M*Kin - N*Klo)*Flo     divisor Kin
//   FXDIN   slope M - Klo         intercept -(M*Kin - N*Klo)*Fin    divisor Klo
// A change of sign is exact, so each offset is bit for bit the model's formula in double.
// slope + divisor (M*Kin, Kin, N, M) is never 0: the spur frequency always moves with x.
struct SpurFrequency {
  double slope = 0;
  double intercept = 0;
  double divisor = 1;
};

// The spur frequency of product (N, M), N != 0, with the fixed frequency `fixedFreq` in place of
// mixer.fixedFreq.
SpurFrequency spurFrequency(const Mixer& mixer, double fixedFreq, std::int16_t n, std::int16_t m);

// DELTAFx(x).
inline double offsetAt(const SpurFrequency& spur, double x) {
  return (spur.slope * x + spur.intercept) / spur.divisor;
}

// The spur frequency x + DELTAFx(x).
inline double frequencyAt(const SpurFrequency& spur, double x) {
  return x + offsetAt(spur, x);
}

// The x at which the spur frequency equals f: (divisor*f - intercept) / (slope + divisor).
inline double frequencyReached(const SpurFrequency& spur, double f) {
  return (spur.divisor * f - spur.intercept) / (spur.slope + spur.divisor);
}

}  // namespace mixchart
