// The charge-pump filter design: the worked third-order design, designs that give back their
// crossover and phase margin in the exact response, and the filters that do not exist.
#include "loopcalc/charge_pump_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "console/model/errors.h"
#include "loopcalc/loop_response.h"

namespace loopcalc {
namespace {

constexpr ChargePumpTargets kWorked{3, 5E-3, 50E6, 1000, 10E3, 50, 1, 0.5};

TEST(ChargePumpDesign, WorkedThirdOrderDesign) {
  const ChargePumpParts p = designChargePump(kWorked).parts;
  const auto near = [](double got, double want) { return std::fabs(got / want - 1) < 5E-6; };
  EXPECT_TRUE(near(p.c1, 10.9426E-9)) << p.c1;
  EXPECT_TRUE(near(p.c2, 168.761E-9)) << p.c2;
  EXPECT_TRUE(near(p.c3, 1.41904E-9)) << p.c3;
  EXPECT_TRUE(near(p.r2, 262.915)) << p.r2;
  EXPECT_TRUE(near(p.r3, 1903.97)) << p.r3;
}

TEST(ChargePumpDesign, ThirdOrderT1IsTheRoot) {
  for (double t31 : {0.1, 0.5, 0.9}) {
    const double wc = 2 * std::numbers::pi * 1E4, phi = 50 * std::numbers::pi / 180;
    const double T1 = thirdOrderT1(wc, phi, 1, t31);
    const auto excess = [&](double t) {
      return std::atan(1 / (wc * t * (1 + t31))) - std::atan(wc * t) - std::atan(wc * t31 * t) -
             phi;
    };
    EXPECT_GE(excess(T1 * (1 - 1E-12)), 0) << t31;
    EXPECT_LE(excess(T1 * (1 + 1E-12)), 0) << t31;
  }
}

TEST(ChargePumpDesign, ExactResponseGivesBackTheTargets) {
  const ChargePumpTargets cases[] = {
      kWorked,
      {2, 5E-3, 50E6, 1000, 10E3, 50, 1, 0.6},
      {2, 1E-4, 1E6, 32, 300, 70, 1.5, 0.6},
      {3, 1E-3, 100E6, 20000, 50E3, 35, 1, 0.2},
      {3, 2.5E-3, 30E6, 400, 2E3, 60, 1.2, 0.3},
  };
  for (const ChargePumpTargets& c : cases) {
    const ChargePumpDesign d = designChargePump(c);
    const std::optional<Crossover> at = exactCrossover(chargePumpOpenLoop(d.parts), c.bandwidthHz);
    ASSERT_TRUE(at) << c.order << " " << c.bandwidthHz;
    EXPECT_NEAR(at->hz / c.bandwidthHz, 1, 1E-9) << c.order << " " << c.bandwidthHz;
    EXPECT_NEAR(at->phaseMarginDeg, c.phaseMarginDeg, 1E-7) << c.order << " " << c.bandwidthHz;
  }
}

TEST(ChargePumpDesign, NoSuchFilterNamesThePart) {
  struct Case {
    ChargePumpTargets targets;
    const char* part;
  };
  // T3 = T1 (t31 = 1) is the edge of the filters that exist: the poles of a passive RC ladder
  // never coincide, and C3 is 0.
  const Case cases[] = {
      {{3, 5E-3, 50E6, 1000, 10E3, 60, 3, 1}, "C3"},
      {{3, 5E-3, 50E6, 1000, 10E3, 40, 1, 1}, "C3"},
      {{3, 5E-3, 50E6, 1000, 10E3, 80, 1, 1}, "C3"},
  };
  for (const Case& c : cases) {
    try {
      designChargePump(c.targets);
      ADD_FAILURE() << "designed with t31 " << c.targets.t31;
    } catch (const console::FatalError& error) {
      EXPECT_TRUE(error.message.starts_with("no such filter: ")) << error.message;
      EXPECT_NE(error.message.find(c.part), std::string::npos) << error.message;
    }
  }
}

}  // namespace
}  // namespace loopcalc
