// The mixer model: the four spur cases, the offset of a spur product (N, M) from the variable
// frequency, the frequency at which that offset takes a given value, and the walk through the spur
// products of the order range. No I/O; the single-frequency report and the spur chart share it.
//
// Arithmetic: every value passed in or returned is a stored float. Each formula is evaluated in
// double from those floats, in the grouping written beside it, and rounded once when stored
// (console::storeReal). Errors end the program through console::FatalError ("Overflow" for a
// result beyond the float range, "Division by zero" for a zero divisor).
#pragma once

#include <cstdint>
#include <cstdlib>

#include "console/model/checked_math.h"
#include "mixchart/state.h"

namespace mixchart {

// Which frequency is fixed and which one varies. The names are the codes of State::fixedCode.
//   FXDOUT  fixedChoice 1: Fout = outputFreq fixed, x is the input frequency.
//   FXDLO1  fixedChoice 2, conversionType 1 or 2: Flo = loFreq fixed, x is the input frequency.
//   FXDLO2  fixedChoice 2, any other type: Flo = loFreq fixed, x is the output frequency.
//   FXDIN   fixedChoice 3: Fin = inputFreq fixed, x is the output frequency.
enum class SpurCase { FXDOUT, FXDLO1, FXDLO2, FXDIN };

// The spur case of the current fixedChoice and conversionType. The fixed-frequency menu only
// lets 1, 2 and 3 through; any other fixedChoice is taken as 3.
SpurCase spurCase(const State& state);

// The slope denominator D of the product (N, M), with Kin = inputSign and Klo = loSign:
//   FXDOUT  M*Kin - N*Klo     FXDLO1, FXDLO2  Kin - N     FXDIN  Klo - M
// It is made of whole numbers and +-1 only, so D == 0 is an exact test: the product is then
// parallel, its offset the same at every x.
float slopeDenominator(const State& state, std::int16_t n, std::int16_t m);

// DELTAFx(x), the offset Fs - x of the spur of product (N, M) from the variable frequency x:
//   FXDOUT  ((M*Kin - N*Klo)*x - (M - Klo)*Fout) / (N*Klo)
//   FXDLO1  ((Kin - N)*x - (M - Klo)*Flo) / N
//   FXDLO2  ((M*Kin - N*Klo)*Flo - (Kin - N)*x) / Kin
//   FXDIN   ((M - Klo)*x - (M*Kin - N*Klo)*Fin) / Klo
// Fout, Flo and Fin are outputFreq, loFreq and inputFreq. N is never 0 in the walk below.
float spurOffset(const State& state, std::int16_t n, std::int16_t m, float x);

// x(d), the variable frequency at which DELTAFx equals the offset d; 0 for a parallel product:
//   FXDOUT  (N*Klo / D)*d + ((M - Klo) / D)*Fout
//   FXDLO1  (N*d + (M - Klo)*Flo) / D
//   FXDLO2  ((M*Kin - N*Klo)*Flo - Kin*d) / D
//   FXDIN   ((N*Klo - M*Kin)*Fin - Klo*d) / D
// Note that a genuine x(0) of 0 reads the same as the 0 of a parallel product.
float offsetFrequency(const State& state, std::int16_t n, std::int16_t m, float d);

// Walks through the spur products of the order range minOrder..maxOrder. For each product it
// sets state.spurN and state.spurM and then calls visit(n, m); the visitor may use and change the
// state. The order:
//   A = maxOrder - 1 to the nearest integer (halves to even); N runs from -A up to +A, skipping 0;
//   B = maxOrder - |N| to the nearest integer the same way; M runs from -B up to +B;
//   (N, M) is visited when minOrder <= |N| + |M| <= maxOrder (compared as reals), M != 0 and the
//   signs of N and M differ.
// So the negative N come first, each with its positive M in ascending order, then the positive N,
// each with its negative M from the most negative up. Orders 2 to 3 visit (-2, 1), (-1, 1),
// (-1, 2), (1, -2), (1, -1), (2, -1). At most 380 products (orders 2 to 20).
template <typename Visit>
void forEachSpurProduct(State& state, Visit&& visit) {
  const int a = console::toInteger(console::wide(state.maxOrder) - 1);
  for (int n = -a; n <= a; ++n) {
    if (n == 0) continue;
    const int b = console::toInteger(console::wide(state.maxOrder) - std::abs(n));
    for (int m = -b; m <= b; ++m) {
      const double order = std::abs(n) + std::abs(m);
      if (order < console::wide(state.minOrder)) continue;
      if (order > console::wide(state.maxOrder)) continue;
      if (m == 0 || (m < 0) == (n < 0)) continue;
      // Both lie within -32767..32767: a and b are 16-bit and only |n| <= a, |m| <= b visit.
      state.spurN = static_cast<std::int16_t>(n);
      state.spurM = static_cast<std::int16_t>(m);
      visit(state.spurN, state.spurM);
    }
  }
}

}  // namespace mixchart
