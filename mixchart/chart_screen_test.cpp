// The end of a chart: the key wait while the chart is shown, print screen during it, the plot
// menu and where each answer leads.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mixchart/chart.h"
#include "mixchart/chart_test_support.h"

namespace mixchart {
namespace {

using console::testing::screenText;
using testing::Program;
using testing::setup;

const std::string kPlotMenu =
    "          PLOT MENU\n"
    "    1 = RETURN TO MAIN MENU\n"
    "    2 = ENTER NEW FILTER DATA AND RE-PLOT\n"
    "    3 = ENTER NEW PLOT AXIS AND FILTER DATA AND RE-PLOT\n"
    "\n"
    "    YOUR CHOICE=? ";

// A program that has just answered the plot dialogue: type 1, fixed output 10, axis 50 to 150,
// delta 100, no filter.
struct ReadyToPlot : Program {
  ReadyToPlot() : Program(setup("1", "1", "10")) {
    answer({"50", "150", "100", "0", ""});
    plotDialogue(Screen::PlotStart, state, console);
    terminal.clearTranscript();
  }
};

TEST(PlotMenu, OnlyExactlyTwoAndThreeReplot) {
  struct Case {
    std::string key, answer;
    Screen next;
    float choice;
  };
  const Case cases[] = {
      {"x", "1", Screen::MainMenu, 1},
      {"", "2", Screen::PlotFilter, 2},
      {"q", "3", Screen::PlotAxis, 3},
      {"x", "2.5", Screen::MainMenu, 2.5},
      {"x", "0", Screen::MainMenu, 0},
      {"x", "", Screen::MainMenu, 0},
      {"x", "4", Screen::MainMenu, 4},
      {"x", "-2", Screen::MainMenu, -2},
      {std::string("\0;", 2), "3", Screen::PlotAxis, 3},  // a two-code key is one key
  };
  for (const Case& c : cases) {
    ReadyToPlot p;
    p.answer({c.key, c.answer});
    EXPECT_EQ(chart(p.state, p.console), c.next) << c.answer;
    EXPECT_EQ(p.terminal.keyWaits(), 1);
    EXPECT_EQ(p.terminal.linesLeft(), 0u);
    // Back on a blank text screen: only the menu.
    EXPECT_EQ(p.console.display().mode, console::ScreenMode::Text);
    EXPECT_EQ(p.terminal.transcript(), "\f" + kPlotMenu + c.answer + "\n") << c.answer;
    EXPECT_EQ(p.state.plotMenuChoice, c.choice);
  }
}

TEST(PlotMenu, NewFiltersFollowBelowTheMenu) {
  ReadyToPlot p;
  p.answer({"x", "2", "1", "100", "10", ""});
  EXPECT_EQ(p.runUntil(Screen::Chart, Screen::Chart),
            (std::vector<Screen>{Screen::Chart, Screen::PlotFilter}));
  EXPECT_EQ(screenText(p.console),
            kPlotMenu +
                "2\n"
                "\n"
                "PLEASE SPECIFY BELOW IF YOU WISH TO PLOT ONE TWO OR NO\n"
                "FILTER RESPONSES ON THE SPURIOUS CHART. THE RESPONSES\n"
                "WILL USE THE SAME CENTER FREQUENCY.\n"
                "\n"
                "   ENTER 0 FOR N0 FILTER PLOT, 1 FOR 1 PLOT, 2 FOR 2 PLOTS: 1\n"
                "\n"
                "       ENTER FILTER CENTER FREQ: 100\n"
                "       ENTER FIRST FILTER BANDWIDTH: 10\n"
                "WHEN THE PLOT IS COMPLETED, PRESS 'PRINT SCREEN'KEY TO SEND THE PLOT\n"
                "TO THE PRINTER.\n"
                "PRESS ANY KEY TO LEAVE PLOT AND RETURN TO THE MENU.\n"
                "        PRESS RETURN OR ENTER TO START PLOT.\n");
  // The chart of that choice ends on a blank screen with the menu alone.
  p.answer({"x", "1"});
  EXPECT_EQ(chart(p.state, p.console), Screen::MainMenu);
  EXPECT_EQ(screenText(p.console), kPlotMenu + "1\n");
}

TEST(PlotMenu, NewAxesFollowBelowTheMenu) {
  ReadyToPlot p;
  p.answer({"x", "3", "0", "200", "50", "0", ""});
  EXPECT_EQ(p.runUntil(Screen::Chart, Screen::Chart),
            (std::vector<Screen>{Screen::Chart, Screen::PlotAxis}));
  // No clear between the menu and the limits.
  const std::string start = "\f" + kPlotMenu +
                            "3\n\n       MINIMUM PLOT FREQUENCY= 0\n"
                            "       MAXIMUM PLOT FREQUENCY= 200\n\nPLEASE SPECIFY THE MAXIMUM";
  EXPECT_EQ(p.terminal.transcript().substr(0, start.size()), start);
  EXPECT_EQ(p.state.plotMax, 200);
  EXPECT_EQ(p.state.spurDelta, 50);
}

// Keeps a copy of the graphics screen saved by the print-screen key.
class ImageCopy final : public console::ImageSink {
 public:
  void saveGraphics(const console::GraphicsScreen& screen) override {
    saved = std::make_unique<console::GraphicsScreen>(screen);
  }
  std::unique_ptr<console::GraphicsScreen> saved;
};

TEST(PlotMenu, PrintScreenDuringTheWaitSavesTheChart) {
  ReadyToPlot drawn;
  drawChart(drawn.state, drawn.console);

  ImageCopy images;
  console::testing::ConsoleFixture fixture({"\x10", "x", "1"}, &images);
  State state = drawn.state;
  EXPECT_EQ(chart(state, fixture.console), Screen::MainMenu);
  ASSERT_NE(images.saved, nullptr);
  int differences = 0;
  for (int y = 0; y < console::GraphicsScreen::kHeight; ++y) {
    for (int x = 0; x < console::GraphicsScreen::kWidth; ++x) {
      differences += images.saved->dot(x, y) != drawn.console.display().graphics.dot(x, y);
    }
  }
  EXPECT_EQ(differences, 0);
  EXPECT_TRUE(images.saved->dot(170, 171));
  EXPECT_EQ(fixture.printed(), "");
}

}  // namespace
}  // namespace mixchart
