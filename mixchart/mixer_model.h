// The mixer model: the four spur cases, the offset of a spur product (N, M) from the variable
// frequency, the frequency at which that offset takes a given value, and the walk through the spur
// products of the order range. No I/O and no program state; the single-frequency report, the spur
// chart and the batch commands share it.
//
// Arithmetic: every value passed in or returned is a stored float. Each formula is evaluated in
// double from those floats, in the grouping written beside it, and rounded once when stored
// (console::storeReal). Errors end the program through console::FatalError ("Overflow" for a
// result beyond the float range, "Division by zero" for a zero divisor).
#pragma once

#include <cstdint>
#include <cstdlib>

#include "console/model/checked_math.h"

namespace mixchart {

// Which of the three mixer frequencies is fixed (the fixed-frequency menu's choices 1, 2, 3).
enum class FixedFrequency { Output, Lo, Input };

// The order range |N| + |M| the program allows: the order range screen's limits, and those of the
// batch commands' --orders.
inline constexpr float kLowestOrder = 2;
inline constexpr float kHighestOrder = 20;

// A mixer as the menus describe it.
struct Mixer {
  float conversionType = 0;  // 1 to 5, the conversion-type menu's choice
  float inputSign = 0;       // Kin: the wanted product is Fout = Kin*Fin + Klo*Flo
  float loSign = 0;          // Klo
  FixedFrequency fixed = FixedFrequency::Output;
  float fixedFreq = 0;  // Fout, Flo or Fin, whichever is fixed
  float minOrder = 0;   // the order range |N| + |M|
  float maxOrder = 0;
};

// Which frequency is fixed and which one varies:
//   FXDOUT  Fout fixed, x is the input frequency.
//   FXDLO1  Flo fixed, conversion type 1 or 2: x is the input frequency.
//   FXDLO2  Flo fixed, any other type: x is the output frequency.
//   FXDIN   Fin fixed, x is the output frequency.
enum class SpurCase { FXDOUT, FXDLO1, FXDLO2, FXDIN };

SpurCase spurCase(const Mixer& mixer);

// The slope denominator D of the product (N, M):
//   FXDOUT  M*Kin - N*Klo     FXDLO1, FXDLO2  Kin - N     FXDIN  Klo - M
// It is made of whole numbers and +-1 only, so D == 0 is an exact test: the product is then
// parallel, its offset the same at every x.
float slopeDenominator(const Mixer& mixer, std::int16_t n, std::int16_t m);

// DELTAFx(x), the offset Fs - x of the spur of product (N, M) from the variable frequency x:
//   FXDOUT  ((M*Kin - N*Klo)*x - (M - Klo)*Fout) / (N*Klo)
//   FXDLO1  ((Kin - N)*x - (M - Klo)*Flo) / N
//   FXDLO2  ((M*Kin - N*Klo)*Flo - (Kin - N)*x) / Kin
//   FXDIN   ((M - Klo)*x - (M*Kin - N*Klo)*Fin) / Klo
// with the fixed frequency in its place. N is never 0 in the walk below. The formulas hold for
// products of any signs.
float spurOffset(const Mixer& mixer, std::int16_t n, std::int16_t m, float x);

// x(d), the variable frequency at which DELTAFx equals the offset d; 0 for a parallel product:
//   FXDOUT  (N*Klo / D)*d + ((M - Klo) / D)*Fout
//   FXDLO1  (N*d + (M - Klo)*Flo) / D
//   FXDLO2  ((M*Kin - N*Klo)*Flo - Kin*d) / D
//   FXDIN   ((N*Klo - M*Kin)*Fin - Klo*d) / D
// Note that a genuine x(0) of 0 reads the same as the 0 of a parallel product.
float offsetFrequency(const Mixer& mixer, std::int16_t n, std::int16_t m, float d);

// Which products the walk takes: those whose N and M have opposite signs (the screens), or those
// and then the ones whose N and M are both positive (the fuller analysis of the batch commands;
// two negative coefficients give no positive frequency and are never taken).
enum class ProductSigns { Opposite, All };

// Walks through the spur products of the order range minOrder..maxOrder, calling visit(n, m) for
// each. The order:
//   A = maxOrder - 1 to the nearest integer (halves to even); N runs from -A up to +A, skipping 0;
//   B = maxOrder - |N| to the nearest integer the same way; M runs from -B up to +B;
//   (N, M) is visited when minOrder <= |N| + |M| <= maxOrder (compared as reals), M != 0 and the
//   signs of N and M differ.
// So the negative N come first, each with its positive M in ascending order, then the positive N,
// each with its negative M from the most negative up. Orders 2 to 3 visit (-2, 1), (-1, 1),
// (-1, 2), (1, -2), (1, -1), (2, -1). At most 380 products (orders 2 to 20). With
// ProductSigns::All a second pass the same way then visits the pairs with N > 0 and M > 0.
template <typename Visit>
void forEachSpurProduct(const Mixer& mixer, Visit&& visit,
                        ProductSigns signs = ProductSigns::Opposite) {
  const auto pass = [&](bool sameSigns) {
    const int a = console::toInteger(console::wide(mixer.maxOrder) - 1);
    for (int n = sameSigns ? 1 : -a; n <= a; ++n) {
      if (n == 0) continue;
      const int b = console::toInteger(console::wide(mixer.maxOrder) - std::abs(n));
      for (int m = -b; m <= b; ++m) {
        const double order = std::abs(n) + std::abs(m);
        if (order < console::wide(mixer.minOrder)) continue;
        if (order > console::wide(mixer.maxOrder)) continue;
        if (m == 0 || ((m < 0) == (n < 0)) != sameSigns) continue;
        // Both lie within -32767..32767: a and b are 16-bit and only |n| <= a, |m| <= b visit.
        visit(static_cast<std::int16_t>(n), static_cast<std::int16_t>(m));
      }
    }
  };
  pass(false);
  if (signs == ProductSigns::All) pass(true);
}

}  // namespace mixchart
