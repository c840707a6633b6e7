// The stability sweep screen: the worked example, the row counts, the fatal errors,
// the step counter guard and Ctrl-Break between rows.
#include "loopcalc/sweep.h"

#include <gtest/gtest.h>

#include <optional>

#include "loopcalc/test_support.h"

namespace loopcalc {
namespace {

using testing::Fixture;
using testing::setExampleLoop;

const std::string kHeading = "  FREQ(HZ)     G(S)H(S)(DB)     DEGREES      E/EN(DB)      CLR(DB)";

struct Range {
  float B1, B2, S1;
};

void setRange(State& state, Range range) {
  state.range.startHz = range.B1;
  state.range.stopHz = range.B2;
  state.range.stepsPerDecade = range.S1;
}

// The printed rows below the sweep heading.
std::vector<std::string> printedRows(const std::string& printed) {
  const std::string head = std::string(67, '*') + "\r\n" + kHeading + "\r\n";
  EXPECT_TRUE(printed.starts_with(head)) << printed;
  std::vector<std::string> rows;
  for (std::size_t at = head.size(); at < printed.size();) {
    const std::size_t end = printed.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "a printed row without its CR LF: " << printed.substr(at);
      break;
    }
    rows.push_back(printed.substr(at, end - at));
    at = end + 2;
  }
  return rows;
}

// The message of the fatal error that ends the sweep, if one does.
std::optional<std::string> fatalMessage(Fixture& f) {
  try {
    sweep(f.state, f.console);
  } catch (const console::FatalError& error) {
    return error.message;
  }
  return std::nullopt;
}

TEST(Sweep, WorkedExampleOnPrinterAndScreen) {
  Fixture f;
  setExampleLoop(f.state);
  setRange(f.state, {100, 10000, 5});
  sweep(f.state, f.console);
  const char* rows[] = {
      " 100           32.58306     -168.7992     -32.38069      40.20242 ",
      " 158.4893      24.91918     -162.8178     -24.43628      40.48294 ",
      " 251.1886      17.65777     -154.7064     -16.58068      41.07714 ",
      " 398.1072      11.06942     -145.4998     -8.974606      42.09486 ",
      " 630.9573      5.269341     -137.9311     -2.151828      43.11756 ",
      // The gain at W0 is about 0 dB: its text fills a whole zone, so the phase moves on to the
      // zone after the next and CLR wraps onto a line of its own.
      " 1000         -2.433287E-05               -135.0003      2.32266 ",
      " 42.32268 ",
      " 1584.893     -5.26939      -137.9315      3.117549      37.84821 ",
      " 2511.886     -11.06948     -145.5007      2.094835      31.0254 ",
      " 3981.072     -17.65784     -154.7079      1.077096      23.4193 ",
      " 6309.573     -24.91925     -162.8201      .4828984      15.5637 ",
      " 10000        -32.58314     -168.8028      .202377       7.619286 ",
  };
  std::string screen = kHeading + "\n";
  std::string printer = std::string(67, '*') + "\r\n" + kHeading + "\r\n";
  for (const char* row : rows) {
    screen += std::string(row) + "\n";
    printer += std::string(row) + "\r\n";
  }
  EXPECT_EQ(f.transcript(), screen);
  EXPECT_EQ(f.printed(), printer);
}

TEST(Sweep, RowCounts) {
  struct Case {
    Range range;
    std::size_t rows;   // printed lines
    const char* first;  // the frequency of the first and the last row as printed
    const char* last;
  };
  const Case cases[] = {
      // Eleven rows; the one at 1000 Hz takes two printed lines.
      {{100, 10000, 5}, 12, " 100 ", " 10000 "},
      {{1, 50, 3}, 6, " 1 ", " 46.41589 "},
      {{1000, 100, 5}, 0, "", ""},
      {{250, 250, 5}, 1, " 250 ", " 250 "},
      // An end just below a whole step still gets that row (at 1000 Hz again two lines).
      {{100, 999.999f, 10}, 12, " 100 ", " 42.32268 "},
  };
  for (const Case& c : cases) {
    Fixture f;
    setExampleLoop(f.state);
    setRange(f.state, c.range);
    sweep(f.state, f.console);
    const std::vector<std::string> rows = printedRows(f.printed());
    ASSERT_EQ(rows.size(), c.rows) << c.range.B1 << " " << c.range.B2;
    if (rows.empty()) continue;
    EXPECT_EQ(rows.front().substr(0, 14).find(c.first), 0u);
    EXPECT_EQ(rows.back().substr(0, 14).find(c.last), 0u);
  }
}

TEST(Sweep, FatalErrorsAfterTheRowsSoFar) {
  struct Case {
    const char* what;
    void (*change)(State&);
    std::size_t rows;
    const char* message;
  };
  const Case cases[] = {
      {"B1 = 0", [](State& s) { s.range.startHz = 0; }, 0, "Division by zero"},
      {"B1 = B2 = 0", [](State& s) { s.range.startHz = s.range.stopHz = 0; }, 0, "Overflow"},
      {"B2 / B1 < 0", [](State& s) { s.range.stopHz = -s.range.stopHz; }, 0,
       "Illegal function call"},
      {"S1 = 0", [](State& s) { s.range.stepsPerDecade = 0; }, 0, "Division by zero"},
      {"A0 = 0", [](State& s) { s.loop.opAmpGain = 0; }, 0, "Division by zero"},
      // The first quotient of the denominator term is 0 / 0 before T1 / A0 is reached.
      {"A0 = T0 = 0", [](State& s) { s.loop.opAmpGain = s.loop.opAmpResponse = 0; }, 0, "Overflow"},
      {"T1 = 0", [](State& s) { s.loop.filter.T1 = 0; }, 0, "Division by zero"},
      {"N = 0", [](State& s) { s.loop.divideRatio = 0; }, 0, "Division by zero"},
      {"K1 = 0", [](State& s) { s.loop.vcoGain = 0; }, 0, "Illegal function call"},
      {"K2 < 0", [](State& s) { s.loop.detectorGain = -s.loop.detectorGain; }, 0,
       "Illegal function call"},
      {"K1 = N = 0", [](State& s) { s.loop.vcoGain = s.loop.divideRatio = 0; }, 0, "Overflow"},
      // The exponential of LN10 / S1 beyond the range of a double.
      {"exp overflow", [](State& s) { s.range.stepsPerDecade = 1E-3f; }, 0, "Overflow"},
      // A bare integrator with huge gains: F passes the float range at the third row.
      {"F beyond the float range",
       [](State& s) {
         s = State{};
         s.loop.filter.T1 = 1;
         s.loop.vcoGain = s.loop.detectorGain = 1E38f;
         s.loop.divideRatio = s.loop.opAmpGain = 1;
         s.range.ln10 = 2.302585093;
         s.range.startHz = 1E36f;
         s.range.stopHz = 1E38f;
         s.range.stepsPerDecade = 1;
       },
       2, "Overflow"},
      // The same integrator with unit gains: the gain falls to zero in the third row.
      {"gain falls to zero",
       [](State& s) {
         s = State{};
         s.loop.filter.T1 = s.loop.vcoGain = s.loop.detectorGain = s.loop.divideRatio =
             s.loop.opAmpGain = 1;
         s.range.ln10 = 2.302585093;
         s.range.startHz = 1E20f;
         s.range.stopHz = 1E22f;
         s.range.stepsPerDecade = 1;
       },
       2, "Illegal function call"},
  };
  for (const Case& c : cases) {
    Fixture f;
    setExampleLoop(f.state);
    setRange(f.state, {100, 10000, 5});
    c.change(f.state);
    EXPECT_EQ(fatalMessage(f), c.message) << c.what;
    EXPECT_EQ(printedRows(f.printed()).size(), c.rows) << c.what;
  }
}

TEST(Sweep, FatalReportNamesTheSweep) {
  Fixture f;
  setExampleLoop(f.state);
  setRange(f.state, {100, 10000, 5});
  f.state.loop.opAmpGain = 0;
  try {
    sweep(f.state, f.console);
    FAIL() << "no fatal error";
  } catch (const console::FatalError& error) {
    f.console.fatalReport(error);
  }
  EXPECT_EQ(f.transcript(), kHeading +
                                "\n\nDivision by zero in the stability sweep\n\n"
                                "Hit any key to return to system\n");
}

TEST(Sweep, StepCounterThatCouldNotReachTheLastStepIsAnOverflow) {
  // A float counter stops at 2^24 = 16777216; this sweep would never end.
  Fixture f;
  setExampleLoop(f.state);
  setRange(f.state, {1, 10, 16777216});
  EXPECT_EQ(fatalMessage(f), "Overflow");
  EXPECT_EQ(printedRows(f.printed()).size(), 0u);
  EXPECT_EQ(f.transcript(), kHeading + "\n");
}

TEST(Sweep, CtrlBreakEndsItBetweenTwoRows) {
  Fixture f;
  setExampleLoop(f.state);
  setRange(f.state, {100, 10000, 5});
  f.terminal.breakAfterChecks(3);
  EXPECT_THROW(sweep(f.state, f.console), console::BreakRequest);
  EXPECT_EQ(printedRows(f.printed()).size(), 3u);
  // Each row reached the screen too.
  EXPECT_TRUE(
      f.transcript().ends_with("\n 251.1886      17.65777     -154.7064     -16.58068      "
                               "41.07714 \n"))
      << f.transcript();
}

}  // namespace
}  // namespace loopcalc
