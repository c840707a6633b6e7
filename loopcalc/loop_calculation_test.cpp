// The loop parameter calculation: the worked designs, the printed rows and the fatal errors.
#include "loopcalc/loop_calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "console/model/number_format.h"
#include "loopcalc/test_support.h"

namespace loopcalc {
namespace {

using testing::Fixture;

// The six design values as typed: each is rounded to a float when it is read.
struct Typed {
  double K1, K2, PM, W0, C1, N;
};

constexpr float kC1 = 1E-6f;  // the C1 of the printed cases

LoopInputs inputs(const Typed& d) {
  return {static_cast<float>(d.K1), static_cast<float>(d.K2), static_cast<float>(d.PM),
          static_cast<float>(d.W0), static_cast<float>(d.C1), static_cast<float>(d.N)};
}

Design designed(const Typed& d) {
  return designLoop(inputs(d));
}

std::string text(float value) {
  return console::formatReal(value);
}

TEST(LoopCalculation, WorkedDesignsAsPrinted) {
  struct Case {
    Typed design;
    const char *T1, *T2, *T3, *R1, *R2, *C2, *BW;
  };
  const Case cases[] = {
      {{1E6, .5, 45, 1000, 1E-6, 100},
       " 1.207107E-02",
       " .002",
       " 4.142135E-04",
       " 12071.07",
       " 2000",
       " 2.071067E-07",
       " 159.1546"},
      {{6283185, .5, 45, 6283.185, 1E-6, 100},
       " 1.92117E-03",
       " 3.1831E-04",
       " 6.592413E-05",
       " 1921.17",
       " 318.31",
       " 2.071067E-07",
       " 999.9977"},
      // The bandwidth divides by 6.2832, not by two pi.
      {{1E6, .5, 45, 6283.2, 1E-6, 100},
       " 3.057623E-04",
       " 3.183092E-04",
       " 6.592397E-05",
       " 305.7623",
       " 318.3092",
       " 2.071067E-07",
       " 1000"},
      // No gain: no T1 and no R1, and no error.
      {{0, .5, 45, 1000, 1E-6, 100},
       " 0",
       " .002",
       " 4.142135E-04",
       " 0",
       " 2000",
       " 2.071067E-07",
       " 159.1546"},
      // A negative phase margin turns T2, R2 and C2 negative.
      {{1E6, .5, -45, 1000, 1E-6, 100},
       " 2.071067E-03",
       "-.002",
       " 2.414214E-03",
       " 2071.067",
       "-2000",
       "-1.207107E-06",
       " 159.1546"},
  };
  for (const Case& c : cases) {
    const Design s = designed(c.design);
    EXPECT_EQ(text(s.filter.T1), c.T1);
    EXPECT_EQ(text(s.filter.T2), c.T2);
    EXPECT_EQ(text(s.filter.T3), c.T3);
    EXPECT_EQ(text(s.r1), c.R1);
    EXPECT_EQ(text(s.r2), c.R2);
    EXPECT_EQ(text(s.c2), c.C2);
    EXPECT_EQ(text(s.bandwidthHz), c.BW);
  }
}

TEST(LoopCalculation, NinetyDegreesIsJustPastARightAngle) {
  // 3.141593 is a little above pi, so the tangent is large and negative.
  const Design s = designed({1E6, .5, 90, 1000, 1E-6, 100});
  EXPECT_LT(s.filter.T2, -1);
  EXPECT_LT(s.r2, -1E6);
  EXPECT_LT(std::fabs(s.filter.T3), 1E-9);
}

TEST(LoopCalculation, ZonesShiftWhereAValueFillsItsZone) {
  Fixture f;
  printLoop(kC1, designed({1E6, .5, 45, 1000, 1E-6, 100}), f.console);
  // T1 and T3 fill their zones: T2 moves to the third zone, and the row wraps after T3.
  const char* rows[] = {
      "T1(SEC)       T2(SEC)       T3(SEC)       R1(OHMS)      R2(OHMS)",
      "C1            C2",
      " 1.207107E-02                .002          4.142135E-04 ",
      " 12071.07      2000          .000001       2.071067E-07 ",
  };
  std::string screen;
  std::string printer;
  for (const char* row : rows) {
    screen += std::string(row) + "\n";
    printer += std::string(row) + "\r\n";
  }
  EXPECT_EQ(f.transcript(), screen + "\nLOOP BANDWIDTH(HZ) IS        159.1546 \n");
  EXPECT_EQ(f.printed(), printer + "\r\n\r\nLOOP BANDWIDTH(HZ) IS        159.1546 \r\n");
}

TEST(LoopCalculation, BandwidthFillingAZoneStaysOnItsRow) {
  Fixture f;
  const Design d = designed({1E6, .5, 45, 7.7777777E20, 1E-6, 100});
  printLoop(kC1, d, f.console);
  // 21 characters, 7 blanks to the zone at column 28, then 14 characters: the row holds them.
  const std::string row = "LOOP BANDWIDTH(HZ) IS       " + text(d.bandwidthHz) + " ";
  ASSERT_EQ(row.size(), 28u + 14u);
  EXPECT_TRUE(f.transcript().ends_with("\n\n" + row + "\n")) << f.transcript();
  EXPECT_TRUE(f.printed().ends_with("\r\n\r\n\r\n" + row + "\r\n")) << f.printed();
}

TEST(LoopCalculation, FatalErrors) {
  struct Case {
    Typed design;
    const char* message;
  };
  const Case cases[] = {
      {{1E6, .5, 45, 0, 1E-6, 100}, "Division by zero"},    // W0
      {{1E6, .5, 45, 1000, 1E-6, 0}, "Division by zero"},   // N
      {{0, .5, 45, 1000, 1E-6, 0}, "Overflow"},             // 0 / 0
      {{1E6, .5, 45, 1000, 0, 100}, "Division by zero"},    // C1
      {{1E6, .5, 0, 1000, 1E-6, 100}, "Division by zero"},  // PM: R2 = 0
      {{3E38, 3E38, 45, 1000, 1E-6, 1E-6}, "Overflow"},     // beyond the float range
  };
  for (const Case& c : cases) {
    std::optional<std::string> message;
    try {
      designed(c.design);
    } catch (const console::FatalError& error) {
      message = error.message;
    }
    EXPECT_EQ(message, c.message) << c.design.W0 << " " << c.design.N << " " << c.design.PM;
  }
}

TEST(LoopCalculation, FatalReportNamesTheCalculation) {
  Fixture f{"1E6,.5,45,0,1E-6,100"};
  try {
    f.step(Screen::LoopEntry);
    FAIL() << "no fatal error";
  } catch (const console::FatalError& error) {
    f.console.fatalReport(error);
  }
  // Nothing of the results is printed; the log keeps the question and the values.
  EXPECT_TRUE(f.transcript().ends_with(
      "\n\n\nDivision by zero in the loop calculation\n\nHit any key to return to system\n"))
      << f.transcript();
  EXPECT_TRUE(f.printed().ends_with(" 100 \r\n\r\n\r\n")) << f.printed();
}

}  // namespace
}  // namespace loopcalc
