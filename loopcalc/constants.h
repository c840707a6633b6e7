// The circle constants of loopcalc, each named once. The screens' arithmetic uses rounded values,
// single precision as written; the double-precision loops (the charge-pump loops, the open loop's
// polynomials) use the exact 2π.
#pragma once

#include <numbers>

namespace loopcalc {

// The screens' 2π: the sweep's angular frequency 6.2832·F, the design's bandwidth W0 / 6.2832,
// and --bandwidth, which stands for W0 = 6.2832 × HZ.
inline constexpr float kRoundedTwoPi = 6.2832f;

// The two values of π of the screens. They differ in the last digit: the sweep's polar and
// rectangular conversions use 3.14159, the design's phase margin in radians 3.141593. The
// difference is kept on purpose, so that every number the screens show stays as it was.
inline constexpr float kSweepPi = 3.14159f;
inline constexpr float kDesignPi = 3.141593f;

inline constexpr double kTwoPi = 2 * std::numbers::pi;

}  // namespace loopcalc
