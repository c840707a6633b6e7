// The phase noise of a loop's output at one offset frequency: the reference and the phase
// detector reach it through the closed loop N·G/(1+G), the VCO through 1/(1+G); the total is their
// power sum.
#pragma once

#include <optional>

#include "loopcalc/noise_profile.h"
#include "loopcalc/open_loop.h"

namespace loopcalc {

struct NoiseSources {
  double fpd = 0;                   // the phase detector's frequency, Hz
  std::optional<NoiseProfile> ref;  // at the reference's own frequency
  double fref = 0;                  // that frequency, Hz
  std::optional<double> pdFom;      // the floor: FOM + 10·log10(fpd)
  std::optional<double> pdFlicker;  // PN1f + 10·log10(10 kHz/f) + 20·log10(fpd/1 GHz)
  std::optional<NoiseProfile> vco;
  bool any() const { return ref || pdFom || pdFlicker || vco; }
};

// Each source as it reaches the output, in dBc/Hz; empty where not given.
struct NoiseRow {
  double hz = 0;
  std::optional<double> ref;
  std::optional<double> pd;
  std::optional<double> vco;
  double total = 0;
};

// n is the divide ratio: the output is n·fpd.
NoiseRow noiseAt(const OpenLoop& g, double n, const NoiseSources& sources, double hz);

// 10·log10 of the sum of the powers of the levels (dB).
double powerSum(std::initializer_list<std::optional<double>> levels);

}  // namespace loopcalc
