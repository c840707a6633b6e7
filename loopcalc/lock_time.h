// The lock time of a frequency error: the last moment at which |e(t)| equals the tolerance, so
// that |e| stays within it for ever after.
#pragma once

#include "loopcalc/step_response.h"

namespace loopcalc {

// Past the time where the terms' bound stays below the tolerance no crossing can follow; before
// it the error is scanned in steps of at most 1/20 of the period of the fastest ringing term
// (and 1/10000 of that time), and the last crossing is bisected to a relative 1e-9. The error
// starts above the tolerance (a step larger than it); 0 when it never does.
double lockTime(const FrequencyError& error, double tolerance);

// The time after which the bound of the error stays below the tolerance.
double boundedAfter(const FrequencyError& error, double tolerance);

}  // namespace loopcalc
