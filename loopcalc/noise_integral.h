// The integral of a phase-noise level given at rows of frequencies: between two neighbouring rows
// the level is linear in log10 of the frequency, so the power density 10^(L/10) is a power law
// there, whose integral has a closed form (the slope of -10 dB per decade, a density of 1/f,
// included). The answer is exact for the rows given and converges as the rows grow denser.
#pragma once

#include <vector>

namespace loopcalc {

// ∫ 10^(L(f)/10) df from f1 to f2, L going linearly in log10 f from l1 at f1 to l2 at f2
// (0 < f1 <= f2).
double segmentPower(double f1, double l1, double f2, double l2);

// The rows' levels (dBc/Hz) at their frequencies (increasing), integrated from `from` to `to`
// (both within the rows' range, from <= to); a bound between two rows cuts that segment where the
// level interpolated between them lies.
double integratedPower(const std::vector<double>& hz, const std::vector<double>& dbcHz, double from,
                       double to);

// The RMS phase error in radians of a single-sideband density integrated to `power`:
// sqrt(2·power).
double rmsPhaseRadians(double power);

}  // namespace loopcalc
