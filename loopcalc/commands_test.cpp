// The batch commands against the screens: for a few hundred random loops, typed as text into the
// screens' entries and given as the same text to the commands, every float the commands write
// reads back bit for bit to the float the screens compute.
#include "loopcalc/commands.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/model/chart_palette.h"
#include "console/render/module/picture_page.h"
#include "loopcalc/loop_calculation.h"
#include "loopcalc/margins.h"
#include "loopcalc/sweep.h"
#include "loopcalc/test_support.h"

namespace loopcalc {
namespace {

using testing::Fixture;

// The whole output of a command line run in this process.
std::string commandOutput(std::vector<std::string> args) {
  // Parser and options are new for every call, so no option of one command line carries over into
  // the next. A parse error is not caught here: CLI11 throws it out to the calling test.
  CLI::App app;
  Commands commands;
  addCommands(app, commands);
  std::reverse(args.begin(), args.end());  // CLI11 takes the arguments in reverse order
  app.parse(args);
  char* data = nullptr;
  std::size_t size = 0;
  // The memory stream takes the place of stdout. Its data and size are valid only after a flush or
  // close, which is why the string is built after fclose.
  std::FILE* memory = ::open_memstream(&data, &size);
  {
    // The inner scope ends the life of output before its stream is closed, so its destructor never
    // meets a closed FILE.
    console::batch::Output output(memory);
    runChosen(commands, output);
    output.finish();
  }
  std::fclose(memory);
  // The explicit length copies what was written without relying on a terminator. The buffer was
  // allocated by open_memstream and belongs to the caller, hence the free that follows.
  std::string text(data, size);
  std::free(data);
  return text;
}

// The CSV rows below the header, each as its floats.
std::vector<std::vector<float>> csvRows(const std::string& csv) {
  std::vector<std::vector<float>> rows;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::vector<float> row;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) {
      float value = 0;
      // Reads straight to the nearest float, independent of the locale and without a detour
      // through double that could round twice; the bit-for-bit comparison depends on this.
      const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
      // An empty or partly numeric field fails the test, yet a value is still pushed (0, or the
      // part that was read), so the later columns keep their places.
      EXPECT_TRUE(result.ec == std::errc{} && result.ptr == field.data() + field.size()) << field;
      row.push_back(value);
    }
    rows.push_back(row);
  }
  return rows;
}

// A number as a user might type it: six significant digits, in either form.
std::string typed(std::mt19937& random, double low, double high) {
  // Draws the exponent evenly, so a decade of the range is as likely as any other: for 1E3 to 1E8
  // it lies between 3 and 8. Both limits must be above 0 for the logarithm.
  std::uniform_real_distribution<double> exponent(std::log10(low), std::log10(high));
  char text[32];
  // %G changes to an exponent below 1E-4 and from 1E6 up: 1234567 becomes 1.23457E+06, while 250.5
  // stays 250.5. Both notations thus reach the number readers.
  std::snprintf(text, sizeof text, "%.6G", std::pow(10.0, exponent(random)));
  return text;
}

// Puts commas between the values and none at the end. The result serves both as a line typed on a
// screen and as the argument of --t or --r, so the two sides read the same characters.
std::string joined(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& value : values) text += (text.empty() ? "" : ",") + value;
  return text;
}

// Compares bytes because == would take 0 and -0 as equal and a NaN as different from itself. The
// text in what identifies the inputs of a failing random loop.
void expectBits(float command, float screen, const std::string& what) {
  EXPECT_EQ(std::memcmp(&command, &screen, sizeof command), 0)
      << what << ": " << command << " vs " << screen;
}

TEST(Commands, DesignFloatsAreTheScreens) {
  // The fixed seed brings up the same loops on every run with the same standard library, so a
  // failure can be repeated.
  std::mt19937 random(12345);
  for (int run = 0; run < 300; ++run) {
    // In order: K1, K2, phase margin, W0, C1 and N, as the loop entry takes them and as the
    // indices below pick them out. A braced list is evaluated left to right, so the random draws
    // keep that order too.
    const std::vector<std::string> in{typed(random, 1E3, 1E8),   typed(random, .1, 10),
                                      typed(random, 1, 89),      typed(random, 10, 1E6),
                                      typed(random, 1E-9, 1E-5), typed(random, 1, 1E4)};
    Fixture f{joined(in)};
    f.step(Screen::LoopEntry);
    const State& s = f.state;
    // Works from the floats that the entry left in the state, not from the text, so the expected
    // values include the rounding of the input done by the screens.
    const Design d =
        designLoop({s.loop.vcoGain, s.loop.detectorGain, s.PM, s.W0, s.C1, s.loop.divideRatio});
    const std::vector<std::vector<float>> rows =
        csvRows(commandOutput({"design", "--k1", in[0], "--k2", in[1], "--phase-margin", in[2],
                               "--w0", in[3], "--c1", in[4], "--n", in[5]}));
    // An ASSERT rather than an EXPECT, because rows[0] is read next and must exist.
    ASSERT_EQ(rows.size(), 1u);
    // Must follow the column order of the design command. The size check catches a column added or
    // removed, and the bit comparison catches two that changed places.
    const float expected[] = {d.filter.T1, d.filter.T2, d.filter.T3,  d.r1,
                              d.r2,        d.c2,        d.bandwidthHz};
    ASSERT_EQ(rows[0].size(), std::size(expected));
    for (std::size_t i = 0; i < rows[0].size(); ++i)
      expectBits(rows[0][i], expected[i], joined(in));
  }
}

TEST(Commands, SweepFloatsAreTheScreens) {
  std::mt19937 random(54321);
  // Counts the runs that had at least one row to compare; runs that end in a fault or give an
  // empty table are left out.
  int compared = 0;
  for (int run = 0; run < 300; ++run) {
    // Odd runs give the filter as R1, R2, C1 and C2, even runs as T1, T2 and T3, which makes 150
    // of each.
    const bool components = run % 2 == 1;
    const std::vector<std::string> filter =
        components ? std::vector<std::string>{typed(random, 100, 1E5), typed(random, 10, 1E4),
                                              typed(random, 1E-8, 1E-5), typed(random, 1E-9, 1E-6)}
                   : std::vector<std::string>{typed(random, 1E-4, 1E-1), typed(random, 1E-5, 1E-2),
                                              typed(random, 1E-6, 1E-3)};
    // K1, K2 and N here, then T0, T4 and A0 in the next list; both are typed as lines on the
    // screen but split into separate options for the command.
    const std::vector<std::string> gains{typed(random, 1E4, 1E8), typed(random, .1, 10),
                                         typed(random, 1, 1E4)};
    const std::vector<std::string> responses{typed(random, 1E-10, 1E-6), typed(random, 1E-10, 1E-3),
                                             typed(random, 1E4, 1E9)};
    // The start is drawn up to 1E3 and the end from 1E3, so the range never runs backwards.
    const std::string from = typed(random, 1, 1E3);
    const std::string to = typed(random, 1E3, 1E6);
    const std::string perDecade = typed(random, 1, 20);

    // The lines stand in the order filter, gains, responses; the range is added by answer() just
    // before the step that reads it.
    Fixture f{joined(filter), joined(gains), joined(responses)};
    f.step(components ? Screen::REntry : Screen::TEntry);
    f.step(Screen::GainEntry);
    f.answer({from + "," + to + "," + perDecade});
    // The sweep prompt reads the range into the state; the rows are those its sweep computes.
    try {
      f.step(Screen::SweepPrompt);
    } catch (const console::FatalError&) {
      // Skipping is also why the number of compared runs is checked at the end: without that
      // check, a fault in every run would pass as success.
      continue;  // both ways end with the same fault: nothing to compare
    }
    // Computes the expected rows again as floats from the state, since the step above is used here
    // for the range it leaves there.
    const SweepResult screen = sweepLoop(f.state.loop, f.state.range);

    const std::vector<std::vector<float>> rows = csvRows(commandOutput({"sweep",
                                                                        components ? "--r" : "--t",
                                                                        joined(filter),
                                                                        "--k1",
                                                                        gains[0],
                                                                        "--k2",
                                                                        gains[1],
                                                                        "--n",
                                                                        gains[2],
                                                                        "--t0",
                                                                        responses[0],
                                                                        "--t4",
                                                                        responses[1],
                                                                        "--a0",
                                                                        responses[2],
                                                                        "--from",
                                                                        from,
                                                                        "--to",
                                                                        to,
                                                                        "--per-decade",
                                                                        perDecade}));
    // The row counts must agree before the loop below uses one index for both tables.
    ASSERT_EQ(rows.size(), screen.rows.size()) << joined(filter);
    compared += rows.empty() ? 0 : 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Row& r = screen.rows[i];
      const float expected[] = {r.freqHz, r.gainDb, r.phaseDeg, r.errorDb, r.closedLoopDb};
      ASSERT_EQ(rows[i].size(), std::size(expected));
      for (std::size_t k = 0; k < std::size(expected); ++k) {
        expectBits(rows[i][k], expected[k], joined(filter) + " row " + std::to_string(i));
      }
    }
  }
  // Random loops rarely fail; the comparison must not have been skipped.
  EXPECT_GT(compared, 250);
}

// The text of a command's CSV output, field by field, the header dropped.
std::vector<std::vector<std::string>> csvFields(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::vector<std::string>& row = rows.emplace_back();
    // The added comma keeps an empty last cell, which getline would otherwise lose: "1,2," splits
    // into two fields, "1,2,," into three.
    std::istringstream fields(line + ",");
    for (std::string field; std::getline(fields, field, ',');) row.push_back(field);
  }
  return rows;
}

// The worked sweep as a Bode plot: its crossover marked between the two rows where the gain
// changes sign, and the phase margin written as `sweep --margins` gives it.
TEST(Commands, BodePlotOfTheWorkedSweep) {
  const std::vector<std::string> sweep{
      "sweep",  "--t",          "1.92117E-03,3.1831E-04,6.592413E-05",
      "--k1",   "6283185",      "--k2",
      ".5",     "--n",          "100",
      "--t0",   "1E-9",         "--t4",
      "1E-9",   "--a0",         "1E6",
      "--from", "100",          "--to",
      "10000",  "--per-decade", "5"};
  // Appends to a copy, so the shared argument list stays as it is for the next command line.
  const auto with = [&sweep](std::vector<std::string> more) {
    std::vector<std::string> args = sweep;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  // Read as text, because the captions in the PDF are later searched for exactly these digits.
  const auto margins = csvFields(commandOutput(with({"--margins"})));
  ASSERT_EQ(margins.size(), 1u);
  const std::string crossover = margins[0][0], phaseMargin = margins[0][1];
  // With an empty phase margin the searches at the end would look for little more than the fixed
  // words of the caption.
  ASSERT_FALSE(phaseMargin.empty());
  const auto rows = csvRows(commandOutput(sweep));
  // Stops at the first pair of rows where the gain goes from above 0 dB to 0 or below. Without
  // such a pair sign ends at the last row, or at 0 for an empty table, and the ASSERT fails.
  std::size_t sign = 0;
  while (sign + 1 < rows.size() && !(rows[sign][1] > 0 && rows[sign + 1][1] <= 0)) ++sign;
  ASSERT_LT(sign + 1, rows.size());

  const std::string folder = ::testing::TempDir();
  // The process id keeps test processes that share the temporary folder from overwriting each
  // other's pictures.
  const std::string png = folder + "/bode-" + std::to_string(::getpid()) + ".png";
  const std::string pdf = folder + "/bode-" + std::to_string(::getpid()) + ".pdf";
  // The table still goes to stdout beside the picture.
  EXPECT_EQ(csvRows(commandOutput(with({"--image", png}))).size(), rows.size());
  // The same plot a second time: the PNG is examined by its pixels, the PDF by its text.
  commandOutput(with({"--image", pdf}));

  // The phase margin's bar is the column richest in the marker colour; the panels span the decades
  // 100 Hz to 10 kHz from x = 170 to 1560 of the 1600 wide page.
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  // Cairo reports a missing or unreadable file through the status of the surface, not by a null
  // pointer, so this check has to come before any pixel is read.
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  // The positions 170 and 1560 used below hold only at this width.
  ASSERT_EQ(cairo_image_surface_get_width(image), 1600);
  const unsigned char* data = cairo_image_surface_get_data(image);
  // Rows lie stride bytes apart, which cairo may make more than 4 bytes times the width.
  const int stride = cairo_image_surface_get_stride(image);
  const console::Rgb marker = console::chart_palette::kSpurLines[3];
  int best = 0, bestCount = 0;
  for (int x = 0; x < 1600; ++x) {
    int n = 0;
    // Only this band of rows is searched, so marker-coloured pixels above or below it have no say
    // in the choice of column.
    for (int y = 710; y < 1090; ++y) {
      std::uint32_t pixel = 0;
      // memcpy avoids an ill-typed pointer read. The colour is in the low 24 bits of the native
      // word, red highest and blue lowest; the top byte is ignored.
      std::memcpy(&pixel, data + y * stride + 4 * x, 4);
      n += ((pixel >> 16) & 0xFF) == marker.r && ((pixel >> 8) & 0xFF) == marker.g &&
           (pixel & 0xFF) == marker.b;
    }
    // The strict comparison keeps the leftmost of equal columns, so a bar several pixels wide is
    // located by its left edge.
    if (n > bestCount) best = x, bestCount = n;
  }
  // The pixel pointer dies with the surface, so this has to follow the scan.
  cairo_surface_destroy(image);
  console::render::releaseStaticData();
  // Maps the centre of the column back to hertz: 1390 pixels cover 2 decades from 100 Hz. Column
  // 865 gives 2 × 695.5 / 1390 = 1.0007 decades, about 1002 Hz.
  const double marked = 100 * std::pow(10.0, 2 * (best + 0.5 - 170) / 1390);
  // Without a bar of this height, best would be a stray column or 0 and the two frequency checks
  // would mean nothing.
  EXPECT_GT(bestCount, 100);
  EXPECT_GT(marked, rows[sign][0]);
  EXPECT_LT(marked, rows[sign + 1][0]);

  std::string text;
  // Needs the pdftotext program; the lone dash sends its text to the pipe. If the program is
  // missing, the shell's exit status makes the pclose check fail; if the pipe cannot be opened,
  // text stays empty and the searches fail.
  if (FILE* pipe = ::popen(("pdftotext '" + pdf + "' -").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      text.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0);
  }
  std::remove(png.c_str());
  std::remove(pdf.c_str());
  EXPECT_NE(text.find("crossover " + crossover + " Hz, phase margin " + phaseMargin + "°"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("PM " + phaseMargin + "°"), std::string::npos) << text;
}

// The values of a one-row CSV output by column name.
std::map<std::string, std::string> csvRecord(const std::string& csv) {
  std::istringstream lines(csv);
  std::string header, values;
  std::getline(lines, header);
  std::getline(lines, values);
  // Names and values are read in step, and the added commas keep an empty last cell, so a margin
  // without a value still gets its key. If one line is longer, its surplus is dropped.
  std::istringstream names(header + ","), fields(values + ",");
  std::map<std::string, std::string> record;
  for (std::string name, field; std::getline(names, name, ',') && std::getline(fields, field, ',');)
    record[name] = field;
  return record;
}

double number(const std::map<std::string, std::string>& record, const std::string& name) {
  const auto at = record.find(name);
  // A missing or empty column fails here under its name; the return below then gives 0 instead of
  // letting std::stod throw on an empty string.
  EXPECT_TRUE(at != record.end() && !at->second.empty()) << name;
  return at == record.end() || at->second.empty() ? 0 : std::stod(at->second);
}

// The active design swept with fast op amp and VCO: the sweep's crossover is the design's W0 and
// its phase margin the one asked for.
TEST(Commands, ActiveDesignThenSweepGivesBackTheDesign) {
  struct Case {
    const char *k1, *k2, *phaseMargin, *w0, *c1, *n;
  };
  const Case cases[] = {
      {"6283185", ".5", "45", "6283.185", "1E-6", "100"}, {"1E6", ".5", "30", "1000", "1E-6", "10"},
      {"1E8", "1", "70", "6.3E4", "1E-8", "1000"},        {"3E7", ".2", "55", "2E4", "1E-7", "64"},
      {"5E5", "2", "62.5", "300", "1E-5", "5"},
  };
  for (const Case& c : cases) {
    const auto design =
        csvRecord(commandOutput({"design", "--k1", c.k1, "--k2", c.k2, "--phase-margin",
                                 c.phaseMargin, "--w0", c.w0, "--c1", c.c1, "--n", c.n}));
    // W0 is in radians per second while the sweep takes hertz: 6283.185 / 2π is very nearly 1000
    // Hz.
    const double hz = std::stod(c.w0) / (2 * std::numbers::pi);
    // The design's digits are passed on as written, with no conversion in the test that could add
    // rounding.
    const std::string filter = design.at("t1") + "," + design.at("t2") + "," + design.at("t3");
    // The tiny T0 and T4 and the huge A0 make the op amp and VCO almost ideal, because the design
    // has no inputs for them. The range reaches one decade either side of the expected crossover.
    const auto margins = csvRecord(commandOutput({"sweep",
                                                  "--t",
                                                  filter,
                                                  "--k1",
                                                  c.k1,
                                                  "--k2",
                                                  c.k2,
                                                  "--n",
                                                  c.n,
                                                  "--t0",
                                                  "1E-9",
                                                  "--t4",
                                                  "1E-9",
                                                  "--a0",
                                                  "1E9",
                                                  "--from",
                                                  std::to_string(hz / 10),
                                                  "--to",
                                                  std::to_string(hz * 10),
                                                  "--per-decade",
                                                  "10",
                                                  "--margins"}));
    // A relative 5E-4 leaves room for float arithmetic and for T0, T4 and A0 being only nearly
    // ideal; the charge-pump test below, in double precision, asks for 1E-6.
    EXPECT_NEAR(number(margins, "crossover_hz") / hz, 1, 5E-4) << c.w0;
    EXPECT_NEAR(number(margins, "phase_margin_deg") / std::stod(c.phaseMargin), 1, 5E-4) << c.w0;
  }
}

// A charge-pump design swept from its parts as the design writes them: the crossover and phase
// margin aimed at, to a relative 1e-6.
TEST(Commands, ChargePumpDesignThenSweepGivesBackTheDesign) {
  struct Case {
    const char *order, *kphi, *kvco, *n, *bandwidth, *phaseMargin, *gamma, *t31;
  };
  const Case cases[] = {
      {"3", "5E-3", "50E6", "1000", "10E3", "50", "1", ".5"},
      {"2", "5E-3", "50E6", "1000", "10E3", "50", "1", ".6"},
      {"2", "1E-4", "1E6", "32", "300", "70", "1.5", ".6"},
      {"3", "1E-3", "100E6", "20000", "50E3", "35", "1", ".2"},
      {"3", "2.5E-3", "30E6", "400", "2E3", "60", "1.2", ".8"},
  };
  for (const Case& c : cases) {
    // All cases pass --t31, though at order 2 the design returns before using it.
    const auto design = csvRecord(commandOutput(
        {"design", "--kphi", c.kphi, "--kvco", c.kvco, "--n", c.n, "--bandwidth", c.bandwidth,
         "--phase-margin", c.phaseMargin, "--order", c.order, "--gamma", c.gamma, "--t31", c.t31}));
    std::vector<std::string> sweep{
        "sweep", "--kphi",        c.kphi, "--kvco",        c.kvco, "--n",          c.n,
        "--c1",  design.at("c1"), "--c2", design.at("c2"), "--r2", design.at("r2")};
    // A second-order filter has no C3 or R3, so these options are added for order 3 alone.
    if (std::string(c.order) == "3") {
      sweep.insert(sweep.end(), {"--c3", design.at("c3"), "--r3", design.at("r3")});
    }
    const double hz = std::stod(c.bandwidth);
    // Two decades either side of the bandwidth; at 10 steps per decade the crossover falls at
    // about step 20, well inside the range.
    sweep.insert(sweep.end(), {"--from", std::to_string(hz / 100), "--to", std::to_string(hz * 100),
                               "--per-decade", "10", "--margins"});
    const auto margins = csvRecord(commandOutput(sweep));
    EXPECT_NEAR(number(margins, "crossover_hz") / hz, 1, 1E-6) << c.bandwidth;
    EXPECT_NEAR(number(margins, "phase_margin_deg") / std::stod(c.phaseMargin), 1, 1E-6)
        << c.bandwidth;
    // The margins that the design command itself reports are held to a tighter limit than those of
    // the sweep made from its written parts.
    EXPECT_NEAR(number(design, "crossover_hz") / hz, 1, 1E-9) << c.bandwidth;
    EXPECT_NEAR(number(design, "phase_margin_deg") / std::stod(c.phaseMargin), 1, 1E-9)
        << c.bandwidth;
  }
}

// A sweep given the design's inputs in place of the filter is the sweep of the filter that
// `design` gives for them, row for row.
TEST(Commands, SweepStraightFromADesign) {
  struct Case {
    std::vector<std::string> loop;    // the loop's own options, common to both sweeps
    std::vector<std::string> design;  // the design's inputs
    std::vector<std::string> filter;  // the design's output columns, as the sweep's options
  };
  // Added to both sweeps of an active loop, since the filter design does not supply them.
  const std::vector<std::string> responses{"--t0", "1E-9", "--t4", "1E-9", "--a0", "1E6"};
  // The active cases cover --w0 and --bandwidth; the charge-pump cases cover order 3, taken by
  // default, and order 2.
  const Case cases[] = {
      {{"--k1", "6283185", "--k2", ".5", "--n", "100"},
       {"--phase-margin", "45", "--w0", "6283.185", "--c1", "1E-6"},
       {"t1", "t2", "t3"}},
      {{"--k1", "1E6", "--k2", ".5", "--n", "10"},
       {"--phase-margin", "60", "--bandwidth", "300", "--c1", "1E-7"},
       {"t1", "t2", "t3"}},
      {{"--kphi", "5E-3", "--kvco", "50E6", "--n", "1000"},
       {"--bandwidth", "10E3", "--phase-margin", "50", "--t31", ".5"},
       {"c1", "c2", "r2", "c3", "r3"}},
      {{"--kphi", "1E-4", "--kvco", "1E6", "--n", "32"},
       {"--bandwidth", "300", "--phase-margin", "70", "--order", "2", "--gamma", "1.5"},
       {"c1", "c2", "r2"}},
  };
  const std::vector<std::string> range{"--from", "10", "--to", "1E6", "--per-decade", "7"};
  for (const Case& c : cases) {
    // The first option tells the kind of loop, so the active cases in the table have to begin with
    // --k1.
    const bool active = c.loop[0] == "--k1";
    std::vector<std::string> design{"design"};
    design.insert(design.end(), c.loop.begin(), c.loop.end());
    design.insert(design.end(), c.design.begin(), c.design.end());
    const auto designed = csvRecord(commandOutput(design));
    std::vector<std::string> byDesign{"sweep"}, byFilter{"sweep"};
    // Both command lines get the same loop, responses and range, so they differ only in how the
    // filter is given.
    for (auto* sweep : {&byDesign, &byFilter}) {
      sweep->insert(sweep->end(), c.loop.begin(), c.loop.end());
      if (active) sweep->insert(sweep->end(), responses.begin(), responses.end());
      sweep->insert(sweep->end(), range.begin(), range.end());
    }
    byDesign.insert(byDesign.end(), c.design.begin(), c.design.end());
    if (active) {
      // The active filter goes into a single --t argument, its three values separated by commas.
      byFilter.insert(byFilter.end(), {"--t", designed.at("t1") + "," + designed.at("t2") + "," +
                                                  designed.at("t3")});
    } else {
      for (const std::string& part : c.filter) {
        // The design's column names double as the sweep's option names: column c1 becomes --c1.
        byFilter.insert(byFilter.end(), {"--" + part, designed.at(part)});
      }
    }
    const std::string rows = commandOutput(byFilter);
    // Keeps two outputs with hardly any content from passing as equal.
    EXPECT_GT(rows.size(), 100u);
    // Equal text, not merely close numbers: this holds only if the filter values written by design
    // read back to exactly the values that the other sweep computes for itself.
    EXPECT_EQ(commandOutput(byDesign), rows) << c.design[1];
    // The same pair again for the margins, which are printed in place of the rows and so need
    // their own comparison.
    byDesign.push_back("--margins");
    byFilter.push_back("--margins");
    EXPECT_EQ(commandOutput(byDesign), commandOutput(byFilter)) << c.design[1];
  }
}

}  // namespace
}  // namespace loopcalc
