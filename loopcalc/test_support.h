// What the loopcalc tests share: the program's screens on the test console, and the worked
// example's design.
#pragma once

#include "console/testing/console_fixture.h"
#include "loopcalc/screens.h"

namespace loopcalc::testing {

using Fixture = console::testing::ProgramFixture<State>;

// The design of the worked example: the time constants that the loop calculation gives for
// K1 = 6283185, K2 = .5, PM = 45, W0 = 6283.185, C1 = 1E-6, N = 100, with fast op amp and VCO.
inline constexpr Loop kExampleLoop{
    {1.92117E-03f, 3.1831E-04f, 6.592413E-05f}, 6283185, .5f, 100, 1E-9f, 1E-9f, 1E6f};

inline void setExampleLoop(State& state) {
  state.loop = kExampleLoop;
  state.range.ln10 = 2.302585093;
}

}  // namespace loopcalc::testing
