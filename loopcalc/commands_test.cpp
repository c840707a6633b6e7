// The batch commands against the screens: for a few hundred random loops, typed as text into the
// screens' entries and given as the same text to the commands, every float the commands write
// reads back bit for bit to the float the screens compute.
#include "loopcalc/commands.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "loopcalc/loop_calculation.h"
#include "loopcalc/margins.h"
#include "loopcalc/sweep.h"
#include "loopcalc/test_support.h"

namespace loopcalc {
namespace {

using testing::Fixture;

// The whole output of a command line run in this process.
std::string commandOutput(std::vector<std::string> args) {
  CLI::App app;
  Commands commands;
  addCommands(app, commands);
  std::reverse(args.begin(), args.end());  // CLI11 takes the arguments in reverse order
  app.parse(args);
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* memory = ::open_memstream(&data, &size);
  {
    console::batch::Output output(memory);
    runChosen(commands, output);
    output.finish();
  }
  std::fclose(memory);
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
      const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
      EXPECT_TRUE(result.ec == std::errc{} && result.ptr == field.data() + field.size()) << field;
      row.push_back(value);
    }
    rows.push_back(row);
  }
  return rows;
}

// A number as a user might type it: six significant digits, in either form.
std::string typed(std::mt19937& random, double low, double high) {
  std::uniform_real_distribution<double> exponent(std::log10(low), std::log10(high));
  char text[32];
  std::snprintf(text, sizeof text, "%.6G", std::pow(10.0, exponent(random)));
  return text;
}

std::string joined(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& value : values) text += (text.empty() ? "" : ",") + value;
  return text;
}

void expectBits(float command, float screen, const std::string& what) {
  EXPECT_EQ(std::memcmp(&command, &screen, sizeof command), 0)
      << what << ": " << command << " vs " << screen;
}

TEST(Commands, DesignFloatsAreTheScreens) {
  std::mt19937 random(12345);
  for (int run = 0; run < 300; ++run) {
    const std::vector<std::string> in{typed(random, 1E3, 1E8),   typed(random, .1, 10),
                                      typed(random, 1, 89),      typed(random, 10, 1E6),
                                      typed(random, 1E-9, 1E-5), typed(random, 1, 1E4)};
    Fixture f{joined(in)};
    f.step(Screen::LoopEntry);
    const State& s = f.state;
    const Design d = designLoop({s.K1, s.K2, s.PM, s.W0, s.C1, s.N});
    const std::vector<std::vector<float>> rows =
        csvRows(commandOutput({"design", "--k1", in[0], "--k2", in[1], "--phase-margin", in[2],
                               "--w0", in[3], "--c1", in[4], "--n", in[5]}));
    ASSERT_EQ(rows.size(), 1u);
    const float expected[] = {d.T1, d.T2, d.T3, d.R1, d.R2, d.C2, d.BW};
    ASSERT_EQ(rows[0].size(), std::size(expected));
    for (std::size_t i = 0; i < rows[0].size(); ++i)
      expectBits(rows[0][i], expected[i], joined(in));
  }
}

TEST(Commands, SweepFloatsAreTheScreens) {
  std::mt19937 random(54321);
  int compared = 0;
  for (int run = 0; run < 300; ++run) {
    const bool components = run % 2 == 1;
    const std::vector<std::string> filter =
        components ? std::vector<std::string>{typed(random, 100, 1E5), typed(random, 10, 1E4),
                                              typed(random, 1E-8, 1E-5), typed(random, 1E-9, 1E-6)}
                   : std::vector<std::string>{typed(random, 1E-4, 1E-1), typed(random, 1E-5, 1E-2),
                                              typed(random, 1E-6, 1E-3)};
    const std::vector<std::string> gains{typed(random, 1E4, 1E8), typed(random, .1, 10),
                                         typed(random, 1, 1E4)};
    const std::vector<std::string> responses{typed(random, 1E-10, 1E-6), typed(random, 1E-10, 1E-3),
                                             typed(random, 1E4, 1E9)};
    const std::string from = typed(random, 1, 1E3);
    const std::string to = typed(random, 1E3, 1E6);
    const std::string perDecade = typed(random, 1, 20);

    Fixture f{joined(filter), joined(gains), joined(responses)};
    f.step(components ? Screen::REntry : Screen::TEntry);
    f.step(Screen::GainEntry);
    f.answer({from + "," + to + "," + perDecade});
    // The sweep prompt reads the range into the state; the rows are those its sweep computes.
    try {
      f.step(Screen::SweepPrompt);
    } catch (const console::FatalError&) {
      continue;  // both ways end with the same fault: nothing to compare
    }
    const SweepResult screen = sweepLoop(loopOf(f.state), rangeOf(f.state));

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
    ASSERT_EQ(rows.size(), screen.rows.size()) << joined(filter);
    compared += rows.empty() ? 0 : 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Row& r = screen.rows[i];
      const float expected[] = {r.F, r.GDB, r.PH, r.EDB, r.CLDB};
      ASSERT_EQ(rows[i].size(), std::size(expected));
      for (std::size_t k = 0; k < std::size(expected); ++k) {
        expectBits(rows[i][k], expected[k], joined(filter) + " row " + std::to_string(i));
      }
    }
  }
  // Random loops rarely fail; the comparison must not have been skipped.
  EXPECT_GT(compared, 250);
}

}  // namespace
}  // namespace loopcalc
