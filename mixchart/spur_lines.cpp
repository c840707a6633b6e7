// Where each spur product's line meets the edges of the chart square, the test that leaves out
// spurs below 0 Hz with a fixed input, and the walk over the products that hands each line to the
// drawing step.
#include "console/model/checked_math.h"
#include "mixchart/chart.h"
#include "mixchart/mixer_model.h"

namespace mixchart {
namespace {

using console::divide;
using console::storeReal;

bool withinDelta(float offset, float delta) {
  return -delta <= offset && offset <= delta;
}

// Chart y of an offset: -delta at 0, zero at 50, +delta at 100.
float chartY(float offset, float delta) {
  return storeReal(divide(offset, delta) * 50 + 50);
}

bool insideAxis(float x, const State& state) {
  return state.plotMin < x && x < state.plotMax;
}

// Chart x of a frequency: plotMin at 0, plotMax at 100.
float chartX(float x, const State& state) {
  const double plotMin = state.plotMin;
  return storeReal(divide(console::wide(x) - plotMin, console::wide(state.plotMax) - plotMin) *
                   100);
}

}  // namespace

void computeLineEnds(State& state, std::int16_t n, std::int16_t m) {
  state.hitLeft = 0;
  state.hitRight = 0;
  state.hitTop = 0;
  state.hitBottom = 0;
  state.deltaLeft = spurOffset(state, n, m, state.plotMin);
  state.deltaRight = spurOffset(state, n, m, state.plotMax);
  // Both are 0 for a parallel product (offsetFrequency's own rule).
  state.xAtPlusDelta = offsetFrequency(state, n, m, state.spurDelta);
  state.xAtMinusDelta = offsetFrequency(state, n, m, -state.spurDelta);
  if (withinDelta(state.deltaLeft, state.spurDelta)) {
    state.hitLeft = 1;
    state.leftY = chartY(state.deltaLeft, state.spurDelta);
  }
  if (withinDelta(state.deltaRight, state.spurDelta)) {
    state.hitRight = 1;
    state.rightY = chartY(state.deltaRight, state.spurDelta);
  }
  if (insideAxis(state.xAtPlusDelta, state)) {
    state.hitTop = 1;
    state.topX = chartX(state.xAtPlusDelta, state);
  }
  if (insideAxis(state.xAtMinusDelta, state)) {
    state.hitBottom = 1;
    state.bottomX = chartX(state.xAtMinusDelta, state);
  }
}

bool isNegativeSpur(const State& state, std::int16_t n, std::int16_t m) {
  if (state.fixedChoice != 3) return false;
  if (state.hitLeft == 0 && state.hitRight == 0 && state.hitTop == 0 && state.hitBottom == 0) {
    return false;
  }
  const double inputFreq = state.inputFreq;
  const float loAtMid =
      storeReal(divide(console::wide(state.plotMid) - console::wide(state.inputSign) * inputFreq,
                       console::wide(state.loSign)));
  const double dn = n;
  const double dm = m;
  const float spurAtMid = storeReal(dn * inputFreq + dm * console::wide(loAtMid));
  return spurAtMid < 0;
}

void drawSpurLines(State& state, console::Console& console) {
  forEachSpurProduct(state, [&](std::int16_t n, std::int16_t m) {
    console.checkBreak();
    computeLineEnds(state, n, m);
    if (isNegativeSpur(state, n, m)) return;
    drawSpurProduct(state, console);
  });
}

}  // namespace mixchart
