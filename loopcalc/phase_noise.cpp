/*
 * Carries each given noise source to the loop's output in dB and adds them as powers. noiseAt
 * evaluates the open loop once per offset and derives both transfers from that value. Sources not
 * given stay empty, and powerSum skips them.
 */
#include "loopcalc/phase_noise.h"

#include <cmath>
#include <complex>

namespace loopcalc {

double powerSum(std::initializer_list<std::optional<double>> levels) {
  double sum = 0;
  for (const std::optional<double>& level : levels) {
    if (level) sum += std::pow(10.0, *level / 10);
  }
  // With no level present the sum is 0 and the result is minus infinity.
  return 10 * std::log10(sum);
}

NoiseRow noiseAt(const OpenLoop& g, double n, const NoiseSources& sources, double hz) {
  const std::complex<double> G = g.atHz(hz);
  const double closedDb = 20 * std::log10(n * std::abs(G / (1.0 + G)));
  const double errorDb = 20 * std::log10(std::abs(1.0 / (1.0 + G)));
  NoiseRow row{hz, {}, {}, {}, 0};
  if (sources.ref) {
    // Referred to fpd first: a reference at ten times fpd loses 20 dB.
    row.ref = sources.ref->at(hz) - 20 * std::log10(sources.fref / sources.fpd) + closedDb;
  }
  if (sources.pdFom || sources.pdFlicker) {
    std::optional<double> floor, flicker;
    if (sources.pdFom) floor = *sources.pdFom + 10 * std::log10(sources.fpd);
    if (sources.pdFlicker) {
      flicker = *sources.pdFlicker + 10 * std::log10(1e4 / hz) + 20 * std::log10(sources.fpd / 1e9);
    }
    row.pd = powerSum({floor, flicker}) + closedDb;
  }
  if (sources.vco) row.vco = sources.vco->at(hz) + errorDb;
  row.total = powerSum({row.ref, row.pd, row.vco});
  return row;
}

}  // namespace loopcalc
