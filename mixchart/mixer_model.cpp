// The spur equations of the four spur cases: offset, slope denominator and offset frequency.
#include "mixchart/mixer_model.h"

namespace mixchart {
namespace {

using console::divide;
using console::storeReal;

// The operands of one formula, widened from the stored values.
struct Terms {
  double kin;  // inputSign
  double klo;  // loSign
  double n;
  double m;
};

Terms termsOf(const State& state, std::int16_t n, std::int16_t m) {
  const double dn = n;
  const double dm = m;
  return Terms{console::wide(state.inputSign), console::wide(state.loSign), dn, dm};
}

}  // namespace

SpurCase spurCase(const State& state) {
  if (state.fixedChoice == 1) return SpurCase::FXDOUT;
  if (state.fixedChoice == 2) {
    const bool downConverter = state.conversionType == 1 || state.conversionType == 2;
    return downConverter ? SpurCase::FXDLO1 : SpurCase::FXDLO2;
  }
  return SpurCase::FXDIN;
}

float slopeDenominator(const State& state, std::int16_t n, std::int16_t m) {
  const Terms t = termsOf(state, n, m);
  switch (spurCase(state)) {
    case SpurCase::FXDOUT:
      return storeReal(t.m * t.kin - t.n * t.klo);
    case SpurCase::FXDLO1:
    case SpurCase::FXDLO2:
      return storeReal(t.kin - t.n);
    case SpurCase::FXDIN:
      break;
  }
  return storeReal(t.klo - t.m);
}

float spurOffset(const State& state, std::int16_t n, std::int16_t m, float x) {
  const Terms t = termsOf(state, n, m);
  const double fx = x;
  switch (spurCase(state)) {
    case SpurCase::FXDOUT: {
      const double fout = state.outputFreq;
      return storeReal(
          divide((t.m * t.kin - t.n * t.klo) * fx - (t.m - t.klo) * fout, t.n * t.klo));
    }
    case SpurCase::FXDLO1: {
      const double flo = state.loFreq;
      return storeReal(divide((t.kin - t.n) * fx - (t.m - t.klo) * flo, t.n));
    }
    case SpurCase::FXDLO2: {
      const double flo = state.loFreq;
      return storeReal(divide((t.m * t.kin - t.n * t.klo) * flo - (t.kin - t.n) * fx, t.kin));
    }
    case SpurCase::FXDIN:
      break;
  }
  const double fin = state.inputFreq;
  return storeReal(divide((t.m - t.klo) * fx - (t.m * t.kin - t.n * t.klo) * fin, t.klo));
}

float offsetFrequency(const State& state, std::int16_t n, std::int16_t m, float d) {
  const float slope = slopeDenominator(state, n, m);
  if (slope == 0) return 0;
  const Terms t = termsOf(state, n, m);
  const double dd = slope;
  const double offset = d;
  switch (spurCase(state)) {
    case SpurCase::FXDOUT: {
      const double fout = state.outputFreq;
      return storeReal(divide(t.n * t.klo, dd) * offset + divide(t.m - t.klo, dd) * fout);
    }
    case SpurCase::FXDLO1: {
      const double flo = state.loFreq;
      return storeReal(divide(t.n * offset + (t.m - t.klo) * flo, dd));
    }
    case SpurCase::FXDLO2: {
      const double flo = state.loFreq;
      return storeReal(divide((t.m * t.kin - t.n * t.klo) * flo - t.kin * offset, dd));
    }
    case SpurCase::FXDIN:
      break;
  }
  const double fin = state.inputFreq;
  return storeReal(divide((t.n * t.klo - t.m * t.kin) * fin - t.klo * offset, dd));
}

}  // namespace mixchart
