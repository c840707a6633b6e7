// The values the plot dialogue derives from its answers: the secondary frequency scale and the
// filter outlines in chart units.
#include <cmath>

#include "console/model/checked_math.h"
#include "mixchart/chart.h"
#include "mixchart/state_setup.h"

namespace mixchart {
namespace {

using console::divide;
using console::power;
using console::squareRoot;
using console::storeReal;

// The ends of the secondary scale: each end of the axis plus the fixed frequency, or the size of
// their difference.
void setSecondEnds(State& state, float fixed, bool sum) {
  const double b = fixed;
  const auto value = [&](float end) {
    const double a = end;
    return storeReal(sum ? a + b : std::abs(a - b));
  };
  state.secondLeft = value(state.plotMin);
  state.secondRight = value(state.plotMax);
}

}  // namespace

void computeSecondaryScale(State& state) {
  const bool type2or3 = state.conversionType == 2 || state.conversionType == 3;
  const Mixer mixer = mixerOf(state);
  switch (spurCase(mixer)) {
    case SpurCase::FXDOUT:
    case SpurCase::FXDIN:
      setSecondEnds(state, mixer.fixedFreq, type2or3);
      break;
    case SpurCase::FXDLO1:
    case SpurCase::FXDLO2:
      setSecondEnds(state, mixer.fixedFreq, false);
      break;
  }
  // The mean of the ends, not the third frequency at plotMid.
  state.secondMid =
      storeReal(divide(console::wide(state.secondLeft) + console::wide(state.secondRight), 2));
}

BandEdges bandEdges(float center, float bandwidth) {
  const double b = bandwidth;
  const double fc = center;
  BandEdges edges;
  edges.upper = storeReal(divide(squareRoot(power(b, 2) + 4 * power(fc, 2)) + b, 2));
  edges.lower = storeReal(console::wide(edges.upper) - b);
  return edges;
}

Outline filterOutline(const State& state, float bandwidth) {
  const BandEdges edges = bandEdges(state.filterCenter, bandwidth);
  const double plotMin = state.plotMin;
  const double span = console::wide(state.plotMax) - plotMin;
  const double b = bandwidth;
  const double delta = state.spurDelta;
  Outline outline;
  outline.xLow = storeReal(divide(console::wide(edges.lower) - plotMin, span) * 100);
  outline.yTop = storeReal(divide(b, delta) * 50 + 50);
  outline.xHigh = storeReal(divide(console::wide(edges.upper) - plotMin, span) * 100);
  outline.yBottom = storeReal(divide(-b, delta) * 50 + 50);
  return outline;
}

}  // namespace mixchart
