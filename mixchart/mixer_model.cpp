// The spur equations of the four spur cases: offset, slope denominator and offset frequency.
#include "mixchart/mixer_model.h"

namespace mixchart {
namespace {

using console::divide;
using console::storeReal;
using console::wide;

// The operands of one formula, widened from the stored values.
struct Terms {
  double kin;  // inputSign
  double klo;  // loSign
  double n;
  double m;
};

Terms termsOf(const Mixer& mixer, std::int16_t n, std::int16_t m) {
  const double dn = n;
  const double dm = m;
  return Terms{wide(mixer.inputSign), wide(mixer.loSign), dn, dm};
}

}  // namespace

// The conversion type matters only with a fixed LO. Types 2 and 3 have the same signs, so the
// signs alone could not tell FXDLO1 from FXDLO2.
SpurCase spurCase(const Mixer& mixer) {
  switch (mixer.fixed) {
    case FixedFrequency::Output:
      return SpurCase::FXDOUT;
    case FixedFrequency::Lo: {
      const bool downConverter = mixer.conversionType == 1 || mixer.conversionType == 2;
      return downConverter ? SpurCase::FXDLO1 : SpurCase::FXDLO2;
    }
    case FixedFrequency::Input:
      break;
  }
  return SpurCase::FXDIN;
}

float slopeDenominator(const Mixer& mixer, std::int16_t n, std::int16_t m) {
  const Terms t = termsOf(mixer, n, m);
  switch (spurCase(mixer)) {
    case SpurCase::FXDOUT:
      // For type 1 (signs +1 and -1), product (1, -2) gives -2 * 1 - 1 * -1 = -1.
      return storeReal(t.m * t.kin - t.n * t.klo);
    case SpurCase::FXDLO1:
    case SpurCase::FXDLO2:
      return storeReal(t.kin - t.n);
    case SpurCase::FXDIN:
      break;
  }
  return storeReal(t.klo - t.m);
}

float spurOffset(const Mixer& mixer, std::int16_t n, std::int16_t m, float x) {
  const Terms t = termsOf(mixer, n, m);
  const double fx = x;
  const double fixed = mixer.fixedFreq;
  switch (spurCase(mixer)) {
    case SpurCase::FXDOUT:
      // Type 1 with the output fixed at 10, product (1, -2) at x = 100: (-1 * 100 - (-2 + 1) * 10)
      // / (1 * -1) = 90.
      return storeReal(
          divide((t.m * t.kin - t.n * t.klo) * fx - (t.m - t.klo) * fixed, t.n * t.klo));
    case SpurCase::FXDLO1:
      return storeReal(divide((t.kin - t.n) * fx - (t.m - t.klo) * fixed, t.n));
    case SpurCase::FXDLO2:
      return storeReal(divide((t.m * t.kin - t.n * t.klo) * fixed - (t.kin - t.n) * fx, t.kin));
    case SpurCase::FXDIN:
      break;
  }
  return storeReal(divide((t.m - t.klo) * fx - (t.m * t.kin - t.n * t.klo) * fixed, t.klo));
}

// Solves the spurOffset formula of the same case for x, so a change to one must be matched in the
// other.
float offsetFrequency(const Mixer& mixer, std::int16_t n, std::int16_t m, float d) {
  const float slope = slopeDenominator(mixer, n, m);
  // Must come before the divisions: a parallel product has no single x for an offset, and dividing
  // by its 0 would end the program.
  if (slope == 0) return 0;
  const Terms t = termsOf(mixer, n, m);
  const double dd = slope;
  const double offset = d;
  const double fixed = mixer.fixedFreq;
  switch (spurCase(mixer)) {
    case SpurCase::FXDOUT:
      // The two quotients are taken separately, unlike in the other cases; joining them could
      // change the rounding of the result.
      return storeReal(divide(t.n * t.klo, dd) * offset + divide(t.m - t.klo, dd) * fixed);
    case SpurCase::FXDLO1:
      return storeReal(divide(t.n * offset + (t.m - t.klo) * fixed, dd));
    case SpurCase::FXDLO2:
      return storeReal(divide((t.m * t.kin - t.n * t.klo) * fixed - t.kin * offset, dd));
    case SpurCase::FXDIN:
      break;
  }
  // The signs are reversed against spurOffset because D is loSign - M, not M - loSign. Type 1 with
  // the input fixed at 100, product (1, -2) and offset -90: (1 * 100 - 90) / 1 = 10.
  return storeReal(divide((t.n * t.klo - t.m * t.kin) * fixed - t.klo * offset, dd));
}

}  // namespace mixchart
