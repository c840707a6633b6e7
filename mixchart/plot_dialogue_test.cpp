// The plot dialogue: its texts and refusals as whole transcripts, the values it derives (the
// secondary scale, the band edges and the filter outlines) and its three entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mixchart/chart.h"
#include "mixchart/chart_test_support.h"

namespace mixchart {
namespace {

using testing::Program;
using testing::setup;

// Feeds plotDialogue with queued answers and compares the whole terminal transcript with text
// joined from the pieces below, in the order of the dialogue: header, limits, delta, filters,
// start. A form feed in the expected text stands for a cleared screen. The numbers left in the
// State are checked after that. The last two tests call computeSecondaryScale, bandEdges and
// filterOutline directly, on a State they fill themselves.
const std::string kHeader =
    "\fDOWNCONVERTER: Fin>LO>Fout  FIXED OUT= 10 \n"
    "\n"
    "PLEASE SPECIFY BELOW THE MAXIMUM AND MINIMUM INPUT FREQUENCIES\n"
    "OVER WHICH THE SPURIOUS RESPONSES WILL BE PLOTTED. THESE WILL BE\n"
    "THE LIMITS ON THE X AXIS OF THE PLOT.\n"
    "\n"
    "WITH THE OPTIONS SELECTED, THE X AXIS WILL BE THE\n"
    "     MIXER INPUT FREQUENCY\n";

// These prompts are read without an added question mark, so the answer follows the prompt
// directly; the delta prompt below does get one. The leading line end is the empty line that
// askLimits prints before its questions.
std::string limits(const std::string& low, const std::string& high) {
  return "\n       MINIMUM PLOT FREQUENCY= " + low + "\n       MAXIMUM PLOT FREQUENCY= " + high +
         "\n";
}

const std::string kLimitsRefused =
    "THE MINIMUM FREQ MUST BE LESS THAN THE MAXIMUM FREQ.\nPRESS RETURN/ENTER TO RESUME\n";

// The first empty line comes from askLimits once it has accepted the limits, so it belongs here
// and not in the text of a refusal.
const std::string kDeltaText =
    "\n"
    "PLEASE SPECIFY THE MAXIMUM FREQ DIFFERENCE BETWEEN THE SPUR FREQ\n"
    "AND THE VARIABLE FREQ ON THE X AXIS. THIS DELTA FREQ WILL SET THE\n"
    "       +/- LIMITS ON THE Y AXIS OF THE PLOT.\n"
    "\n";

std::string delta(const std::string& answer) {
  return "         SPUR DELTA FREQ= ? " + answer + "\n";
}

std::string filterQuestion(const std::string& answer) {
  return "\n"
         "PLEASE SPECIFY BELOW IF YOU WISH TO PLOT ONE TWO OR NO\n"
         "FILTER RESPONSES ON THE SPURIOUS CHART. THE RESPONSES\n"
         "WILL USE THE SAME CENTER FREQUENCY.\n"
         "\n"
         "   ENTER 0 FOR N0 FILTER PLOT, 1 FOR 1 PLOT, 2 FOR 2 PLOTS: " +
         answer + "\n";
}

const std::string kStart =
    "WHEN THE PLOT IS COMPLETED, PRESS 'PRINT SCREEN'KEY TO SEND THE PLOT\n"
    "TO THE PRINTER.\n"
    "PRESS ANY KEY TO LEAVE PLOT AND RETURN TO THE MENU.\n"
    "        PRESS RETURN OR ENTER TO START PLOT.\n"
    "\n";  // the silent read, answered with an empty line

TEST(PlotDialogue, FromTheStartWithRefusedLimitsAndDelta) {
  Program p(setup("1", "1", "10"));
  // Equal limits (also two empty answers), then good ones; a delta of 0 is asked again.
  p.answer({"150", "150", "", "", "", "x", "", "50", "150", "0", "100", "0", ""});
  // The first step refuses 150 to 150 and returns the axis entry, the second refuses two empty
  // answers because they compare as equal, and the third reaches the chart. The header shows up
  // once, as only PlotStart prints it.
  EXPECT_EQ(p.runUntil(Screen::PlotStart, Screen::Chart),
            (std::vector<Screen>{Screen::PlotStart, Screen::PlotAxis, Screen::PlotAxis}));
  // The x at the resume prompt is not a number, so the console asks that prompt again by itself;
  // the empty answer after it is accepted.
  EXPECT_EQ(p.terminal.transcript(),
            kHeader + limits("150", "150") + kLimitsRefused + limits("", "") +
                "THE MINIMUM FREQ MUST BE LESS THAN THE MAXIMUM FREQ.\n" +
                "PRESS RETURN/ENTER TO RESUMEx\n\nRedo from start\nPRESS RETURN/ENTER TO RESUME\n" +
                limits("50", "150") + kDeltaText + delta("0") +
                "THE SPUR DELTA FREQ MUST NOT BE ZERO.\n" + delta("100") + filterQuestion("0") +
                kStart);
  EXPECT_EQ(p.state.plotMin, 50);
  EXPECT_EQ(p.state.plotMax, 150);
  EXPECT_EQ(p.state.plotMid, 100);
  EXPECT_EQ(p.state.spurDelta, 100);
}

// The filter count is a float compared with exactly 1 and 2, so 3, -1, 1.5 and an empty answer
// skip the center and bandwidth questions and go straight to the start text.
TEST(PlotDialogue, OnlyExactlyOneOrTwoMeanFilters) {
  struct Case {
    std::vector<std::string> answers;  // from the filter count on
    std::string transcript;            // from the filter question on
  };
  const std::string center = "\n       ENTER FILTER CENTER FREQ: 100\n";
  const std::string first = "       ENTER FIRST FILTER BANDWIDTH: 10\n";
  const std::string second = "       ENTER SECOND FILTER BANDWIDTH: 20\n";
  // The empty answer that ends each row is for the silent read before the chart.
  const Case cases[] = {
      {{"1", "100", "10", ""}, filterQuestion("1") + center + first + kStart},
      {{"2", "100", "10", "20", ""}, filterQuestion("2") + center + first + second + kStart},
      {{"3", ""}, filterQuestion("3") + kStart},
      {{"-1", ""}, filterQuestion("-1") + kStart},
      {{"1.5", ""}, filterQuestion("1.5") + kStart},
      {{"", ""}, filterQuestion("") + kStart},
  };
  for (const Case& c : cases) {
    Program p(setup("1", "1", "10"));
    p.answer({"50", "150", "100"});
    p.answer(c.answers);
    EXPECT_EQ(plotDialogue(Screen::PlotStart, p.state, p.console), Screen::Chart);
    EXPECT_EQ(p.terminal.transcript(),
              kHeader + limits("50", "150") + kDeltaText + delta("100") + c.transcript)
        << c.answers.front();
    // A line left over would mean that the dialogue asked fewer questions than the row has
    // answers.
    EXPECT_EQ(p.terminal.linesLeft(), 0u);
  }
}

TEST(PlotDialogue, AxisAndFilterEntriesAskOnlyTheirPart) {
  Program p(setup("1", "1", "10"));
  p.answer({"50", "150", "100", "2", "100", "10", "20", ""});
  plotDialogue(Screen::PlotStart, p.state, p.console);
  // The outline for bandwidth 20, kept as the yardstick: the filter entry below gives that
  // bandwidth to the first filter, so both left edges have to match this one.
  const Outline wide = p.state.outline2;

  // The filter entry keeps the limits and the delta; only the first outline is redone here.
  p.terminal.clearTranscript();
  p.answer({"1", "100", "20", ""});
  EXPECT_EQ(plotDialogue(Screen::PlotFilter, p.state, p.console), Screen::Chart);
  EXPECT_EQ(p.terminal.transcript(), filterQuestion("1") +
                                         "\n       ENTER FILTER CENTER FREQ: 100\n" +
                                         "       ENTER FIRST FILTER BANDWIDTH: 20\n" + kStart);
  EXPECT_EQ(p.state.bandwidth1, 20);
  // Still the value from the first dialogue, since a single filter leaves the second one's data
  // alone.
  EXPECT_EQ(p.state.bandwidth2, 20);
  EXPECT_EQ(p.state.outline1.xLow, wide.xLow);
  EXPECT_EQ(p.state.outline2.xLow, wide.xLow);

  // The axis entry asks the limits, the delta and the filters again, without the header.
  p.terminal.clearTranscript();
  p.answer({"0", "200", "-50", "0", ""});
  EXPECT_EQ(plotDialogue(Screen::PlotAxis, p.state, p.console), Screen::Chart);
  EXPECT_EQ(p.terminal.transcript(),
            limits("0", "200") + kDeltaText + delta("-50") + filterQuestion("0") + kStart);
  EXPECT_EQ(p.state.plotMid, 100);
  // Type 1 with a fixed output of 10 takes the size of the difference: |0 - 10| = 10 on the left
  // and |200 - 10| = 190 on the right.
  EXPECT_EQ(p.state.secondLeft, 10);
  EXPECT_EQ(p.state.secondRight, 190);
  // Only a delta of 0 is asked again; a negative one is kept with its sign.
  EXPECT_EQ(p.state.spurDelta, -50);
}

// A fixed output or input is added to the axis ends for types 2 and 3 and subtracted for the
// others, while a fixed LO is subtracted whatever the type. With a fixed output of 10 over 100 to
// 200, type 2 gives 110 and 210, and type 1 gives 90 and 190.
TEST(SecondaryScale, ByFixedCodeAndType) {
  struct Case {
    const char* code;
    float type, fixed, plotMin, plotMax;
    float left, right, mid;
  };
  const Case cases[] = {
      {"FXDLO1", 1, 100, 90, 110, 10, 10, 10},
      // The ends fold about the LO; the middle is still the mean of the ends.
      {"FXDLO1", 2, 100, 50, 200, 50, 100, 75},
      {"FXDLO2", 3, 100, 150, 250, 50, 150, 100},
      {"FXDOUT", 2, 10, 100, 200, 110, 210, 160},
      {"FXDOUT", 3, 10, 100, 200, 110, 210, 160},
      {"FXDOUT", 1, 10, 100, 200, 90, 190, 140},
      {"FXDOUT", 4, 10, 0, 20, 10, 10, 10},
      {"FXDIN", 3, 30, 40, 60, 70, 90, 80},
      {"FXDIN", 5, 30, 10, 60, 20, 30, 25},
  };
  for (const Case& c : cases) {
    State state;
    const std::string code = c.code;
    // Both LO codes map to choice 2; what sets their rows apart is the conversion type.
    state.fixedChoice = code == "FXDOUT" ? 1 : code == "FXDIN" ? 3 : 2;
    state.conversionType = c.type;
    // All three hold the fixed value, so the row works whichever of them the mixer takes as fixed.
    state.outputFreq = state.loFreq = state.inputFreq = c.fixed;
    state.plotMin = c.plotMin;
    state.plotMax = c.plotMax;
    computeSecondaryScale(state);
    EXPECT_EQ(state.secondLeft, c.left) << c.code << " " << c.type;
    EXPECT_EQ(state.secondRight, c.right) << c.code << " " << c.type;
    EXPECT_EQ(state.secondMid, c.mid) << c.code << " " << c.type;
  }
}

TEST(FilterOutline, GeometricBandEdgesAndCorners) {
  // The upper edge is (sqrt(10 * 10 + 4 * 100 * 100) + 10) / 2 = 105.1249, and the lower one lies
  // the bandwidth below it.
  const BandEdges edges = bandEdges(100, 10);
  EXPECT_NEAR(edges.lower, 95.1249, 1e-4);
  EXPECT_NEAR(edges.upper, 105.1249, 1e-4);
  // The center is the geometric mean of the edges. The tolerance is wider here because the product
  // multiplies a rounding error in either edge by about 100.
  EXPECT_NEAR(static_cast<double>(edges.lower) * static_cast<double>(edges.upper), 10000, 1e-2);
  // With a center of 0 the root is the bandwidth itself, so the edges have to come out exactly as
  // 0 and the bandwidth.
  for (const float bandwidth : {0.5f, 7.0f, 300.0f}) {
    const BandEdges zero = bandEdges(0, bandwidth);
    EXPECT_EQ(zero.lower, 0);
    EXPECT_EQ(zero.upper, bandwidth);
  }

  State state;
  state.filterCenter = 100;
  state.plotMin = 50;
  state.plotMax = 150;
  state.spurDelta = 20;
  Outline o = filterOutline(state, 10);
  // In per cent of the axis span: (95.1249 - 50) / 100 * 100.
  EXPECT_NEAR(o.xLow, 45.1249, 1e-4);
  EXPECT_NEAR(o.xHigh, 55.1249, 1e-4);
  // 10 / 20 * 50 + 50 = 75 for the top, and the same with -10 gives 25 for the bottom.
  EXPECT_EQ(o.yTop, 75);
  EXPECT_EQ(o.yBottom, 25);
  // A negative delta turns the outline over; band edges outside the axis fall outside 0..100.
  state.spurDelta = -5;
  state.plotMin = 200;
  state.plotMax = 300;
  o = filterOutline(state, 10);
  EXPECT_EQ(o.yTop, -50);
  EXPECT_EQ(o.yBottom, 150);
  EXPECT_LT(o.xHigh, 0);
}

}  // namespace
}  // namespace mixchart
