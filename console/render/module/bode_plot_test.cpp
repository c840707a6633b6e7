// The Bode plot: its axes (decades, 1-2-5 ticks, engineering labels, round linear steps), the
// margins marked where the range holds them and written in the PDF's text.
#include "console/render/module/bode_plot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "console/model/chart_palette.h"
#include "console/render/module/picture_page.h"
#include "console/render/plot_axes.h"

namespace console::render {
namespace {

class Bode : public ::testing::Test {
 protected:
  void TearDown() override { releaseStaticData(); }
};

std::vector<std::string> labels(const std::vector<Tick>& ticks) {
  std::vector<std::string> out;
  for (const Tick& t : ticks) out.push_back(t.label);
  return out;
}

TEST_F(Bode, Axes) {
  const struct {
    double value;
    const char* label;
  } engineering[] = {{1, "1"},    {10, "10"},    {1000, "1k"},  {2e4, "20k"}, {1e6, "1M"},
                     {5e9, "5G"}, {0.5, "500m"}, {2e-5, "20u"}, {0, "0"}};
  for (const auto& c : engineering) EXPECT_EQ(engineeringLabel(c.value), c.label) << c.value;

  const LogAxis twoDecades = logAxis(100, 10000);
  EXPECT_EQ(labels(twoDecades.ticks),
            (std::vector<std::string>{"100", "200", "500", "1k", "2k", "5k", "10k"}));
  const LogAxis wide = logAxis(150, 2e6);  // 100 to 10M: only the decades are labelled
  EXPECT_EQ(wide.low, 100);
  EXPECT_EQ(wide.high, 1e7);
  EXPECT_EQ(labels(wide.ticks)[3], "1k");
  EXPECT_EQ(labels(wide.ticks)[4], "");
  EXPECT_EQ(logAxis(150, 150).high, 1000);                // one row still gets a decade
  EXPECT_EQ(logAxis(99.999992f, 10000001.0f).high, 1e7);  // floats just off their decades
  EXPECT_EQ(logAxis(99.999992f, 10000001.0f).low, 100);

  const LinearAxis gain = linearAxis(-33, 45, 8);
  EXPECT_EQ(labels(gain.ticks), (std::vector<std::string>{"-40", "-30", "-20", "-10", "0", "10",
                                                          "20", "30", "40", "50"}));
  const LinearAxis phase = linearAxis(-265, -95, 6, {1, 2, 5, 10, 15, 30, 45, 90});
  EXPECT_EQ(phase.low, -270);
  EXPECT_EQ(phase.high, -90);
  EXPECT_EQ(phase.ticks.size(), 7u);
  const LinearAxis flat = linearAxis(5, 5, 4);  // a flat curve still gets a range
  EXPECT_LT(flat.low, 5);
  EXPECT_GT(flat.high, 5);
}

// A loop whose gain falls 20 dB a decade through 0 dB at 1 kHz with a phase of -140 degrees.
BodePlot plainLoop(bool margins, int perDecade = 10) {
  BodePlot plot{"Loop response", "K1=1 K2=1", {}, {}};
  for (int i = 0; i <= 2 * perDecade; ++i) {
    const double hz = 100 * std::pow(10.0, static_cast<double>(i) / perDecade);
    const auto f = static_cast<float>(hz);
    const auto gdb = static_cast<float>(-20 * std::log10(hz / 1000));
    plot.rows.push_back({f, gdb, -140, 0, gdb});
  }
  if (margins) plot.margins = {1000.0f, 40.0f, {}, {}};
  return plot;
}

std::size_t count(const std::vector<std::uint8_t>& rgba, Rgb colour) {
  std::size_t n = 0;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    n += rgba[i] == colour.r && rgba[i + 1] == colour.g && rgba[i + 2] == colour.b;
  }
  return n;
}

TEST_F(Bode, MarginsAreMarkedOnlyWhenTheRangeHoldsThem) {
  const Rgb marker = chart_palette::kSpurLines[3];
  const auto with = bodeRgba(kDefaultBodeSize, plainLoop(true));
  const auto without = bodeRgba(kDefaultBodeSize, plainLoop(false));
  ASSERT_EQ(with.size(), 1600u * 1200 * 4);
  EXPECT_GT(count(with, marker), 1000u);  // the bar, the dots, the dashed line, the text
  EXPECT_EQ(count(without, marker), 0u);
  // The crossover's dashed line: at 1 kHz, halfway along the two decades of the panels.
  const double x = 170 + (1560 - 170) / 2.0;
  int marked = 0;
  for (int y = 150; y < 1090; ++y) {
    const std::size_t i = (static_cast<std::size_t>(y) * 1600 + static_cast<std::size_t>(x)) * 4;
    marked += with[i] == marker.r && with[i + 1] == marker.g && with[i + 2] == marker.b;
  }
  EXPECT_GT(marked, 300);

  // The gain margin's dashed line runs through both panels too, not only between them: at 5 kHz
  // (70 % along the axis), where the gain is -14 dB.
  BodePlot gainMargin = plainLoop(true);
  gainMargin.margins.phaseCrossoverHz = 5000.0f;
  gainMargin.margins.gainMarginDb = 13.9794f;
  const Rgb gainMarker = chart_palette::kSpurLines[4];
  const auto marked5k = bodeRgba(kDefaultBodeSize, gainMargin);
  const auto column = static_cast<std::size_t>(170 + (1560 - 170) * std::log10(50.0) / 2);
  const auto markedRows = [&](int from, int to) {
    int n = 0;
    for (int y = from; y < to; ++y) {
      const std::size_t i = (static_cast<std::size_t>(y) * 1600 + column) * 4;
      // the line is anti-aliased: near the marker's colour
      n += std::abs(marked5k[i] - gainMarker.r) < 40 &&
           std::abs(marked5k[i + 1] - gainMarker.g) < 40 &&
           std::abs(marked5k[i + 2] - gainMarker.b) < 40;
    }
    return n;
  };
  EXPECT_GT(markedRows(155, 380), 50);    // the gain panel above 0 dB, where no bar stands
  EXPECT_GT(markedRows(715, 1085), 100);  // the phase panel

  EXPECT_EQ(crossoverText(plainLoop(true).margins), "crossover 1000 Hz, phase margin 40°");
  EXPECT_EQ(gainMarginText({{}, {}, 5023.5f, 12.25f}), "gain margin 12.25 dB at 5023.5 Hz");
  EXPECT_EQ(crossoverText({}), "no gain crossover in the swept range");
}

// A long sweep is drawn with a few points to a pixel column: its SVG stays small.
TEST_F(Bode, ALongSweepKeepsItsPictureSmall) {
  const std::string svg =
      std::filesystem::temp_directory_path() / ("bode-long-" + std::to_string(::getpid()) + ".svg");
  ASSERT_EQ(writeBodePlotFile(svg, Format::Svg, kDefaultBodeSize, plainLoop(true, 100000)).reason,
            "");
  EXPECT_LT(std::filesystem::file_size(svg), 400000u);
  std::filesystem::remove(svg);
}

TEST_F(Bode, PdfKeepsTheTitleAndTheMarginsAsText) {
  const std::string pdf =
      std::filesystem::temp_directory_path() / ("bode-test-" + std::to_string(::getpid()) + ".pdf");
  ASSERT_EQ(writeBodePlotFile(pdf, Format::Pdf, kDefaultBodeSize, plainLoop(true)).reason, "");
  std::string text;
  if (FILE* pipe = ::popen(("pdftotext '" + pdf + "' - 2>&1").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      text.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0);
  }
  std::filesystem::remove(pdf);
  for (const char* want : {"Loop response", "phase margin 40°", "PM 40°", "no phase crossover"}) {
    EXPECT_NE(text.find(want), std::string::npos) << want << " in\n" << text;
  }
}

}  // namespace
}  // namespace console::render
