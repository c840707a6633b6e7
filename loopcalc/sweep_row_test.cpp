// The arithmetic of one sweep row: the worked example at 1000 Hz, and the polar and rectangular
// conversions.
#include "loopcalc/sweep_row.h"

#include <gtest/gtest.h>

#include "loopcalc/sweep.h"
#include "loopcalc/test_support.h"

namespace loopcalc {
namespace {

TEST(SweepRow, GainPhaseErrorAndClosedLoopAtOneKilohertz) {
  State state;
  testing::setExampleLoop(state);
  const Row s = sweepRow(loopOf(state), {100, 10000, 5}, 5);
  EXPECT_FLOAT_EQ(s.F, 1000);
  EXPECT_NEAR(s.GDB, -1.354, 5E-4);
  EXPECT_NEAR(s.PH, -139.07, 5E-3);
  EXPECT_NEAR(s.EDB, 3.572, 5E-4);
  EXPECT_NEAR(s.CLDB, 42.22, 5E-3);
}

TEST(Polar, SpecialCasesAndThePrincipalValue) {
  struct Case {
    float X, Y, ANG, MAG;
  };
  const Case cases[] = {
      {0, 0, 0, 0},
      {0, -2, -90, 2},
      {0, 3, 90, 3},
      {-4, 0, 180, 4},
      {5, 0, 0, 5},
      {3, 4, 53.1301f, 5},
      {-3, -4, 53.1301f, 5},  // no correction by 180
                              // degrees for a negative
                              // X
      {-3, 4, -53.1301f, 5},
  };
  for (const Case& c : cases) {
    const Polar s = polar(c.X, c.Y);
    EXPECT_NEAR(s.ANG, c.ANG, 1E-3) << c.X << " " << c.Y;
    EXPECT_EQ(s.MAG, c.MAG) << c.X << " " << c.Y;
  }
}

TEST(Rectangular, FromDegreesAndMagnitude) {
  const Rectangular s = rectangular(-90, 2);
  EXPECT_NEAR(s.GR, 0, 1E-5);
  EXPECT_FLOAT_EQ(s.GI, -2);
}

}  // namespace
}  // namespace loopcalc
