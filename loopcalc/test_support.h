// What the loopcalc tests share: the program's screens on the test console, and the worked
// example's design.
#pragma once

#include "console/testing/console_fixture.h"
#include "loopcalc/screens.h"

namespace loopcalc::testing {

using Fixture = console::testing::ProgramFixture<State>;

// The design of the worked example: the time constants that the loop calculation gives for
// K1 = 6283185, K2 = .5, PM = 45, W0 = 6283.185, C1 = 1E-6, N = 100, with fast op amp and VCO.
inline void setExampleLoop(State& state) {
  state.T1 = 1.92117E-03f;
  state.T2 = 3.1831E-04f;
  state.T3 = 6.592413E-05f;
  state.K1 = 6283185;
  state.K2 = .5f;
  state.N = 100;
  state.T0 = 1E-9f;
  state.T4 = 1E-9f;
  state.A0 = 1E6f;
  state.LN10 = 2.302585093;
}

}  // namespace loopcalc::testing
