// The spur table file, the level rule and the level options.
#include "mixchart/spur_levels.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "console/batch/run_command.h"

namespace mixchart {
namespace {

using console::batch::BadInput;

// These tests pin down how a spur table text is parsed, how its cells scale with the signal level,
// and how the level options are accepted, refused and echoed. The helper here runs a callable and
// gives back the message of the BadInput it throws, or "(accepted)", so that a refusal can be
// compared as plain text; other exceptions pass through and fail the test. The parser and scaling
// tests work on text in memory, while the file and option tests go through a temporary file, a
// path that cannot be opened or a small command line.
std::string refusal(const std::function<void()>& run) {
  try {
    run();
  } catch (const BadInput& bad) {
    return bad.message;
  }
  return "(accepted)";
}

// A small table in the data-sheet shape: rows |N|, columns |M|.
constexpr const char* kTable =
    "# made up\n"
    "# signal_dbm=-10\n"
    "N\\M,0,1,2,3\n"
    "1,20,0,35,15\n"
    "2,70,60,,65\n"
    "3,90,70,80\n";

// The table's level is set by hand because parseSpurTable only reports a stated level in
// table.signalDbm; levelDbc is tested here with tableDbm and signalDbm given directly.
SpurLevels levelsAt(double signalDbm) {
  SpurLevels levels;
  levels.table = parseSpurTable(kTable, "t.csv");
  levels.tableDbm = -10;
  levels.signalDbm = signalDbm;
  return levels;
}

// The expected level is -(cell - (|N| - 1) * (signalDbm - tableDbm)), with the signs of N and M
// ignored. For (3, -1) at 0 dBm the cell is 70 and the signal is 10 dB above the table's, so the
// level is -(70 - 2 * 10) = -50.
TEST(SpurLevels, ScaledFromTheTableLevel) {
  struct Case {
    int n, m;
    double signalDbm;
    std::optional<double> level;
  };
  const Case cases[] = {
      {1, -1, -10, 0},      // the wanted product reads 0 at any level
      {-1, 1, 5, 0},        // of either sign
      {2, -1, -10, -60},    // at the table's level: the table's value
      {-2, 1, -5, -55},     // 5 dB more signal: (2 - 1) * 5 dB closer
      {2, 1, -20, -70},     // 10 dB less: 10 dB further
      {3, -1, 0, -50},      // (3 - 1) * 10 dB closer
      {-3, 2, -10.5, -81},  // half a dB less, twice
      {1, -3, 7, -15},      // |N| = 1 does not move
      {2, -2, -10, {}},     // an empty cell
      {3, 3, -10, {}},      // past the end of a short row
      {4, -1, -10, {}},     // a row the table does not have
      {1, -4, -10, {}},     // a column it does not have
  };
  for (const Case& c : cases) {
    // The optionals are compared as a whole, so an unknown level must come back without a value; a
    // 0 would read as a level equal to the wanted product.
    EXPECT_EQ(levelsAt(c.signalDbm).levelDbc(c.n, c.m), c.level)
        << c.n << "," << c.m << " at " << c.signalDbm;
  }
}

// Neither 60.1 nor -7.3 is exact in binary, so a detour through float or any rounding would change
// the result. The expected value, about -57.4, is worked out in double for an exact comparison.
TEST(SpurLevels, LevelsAreDoublesUnrounded) {
  SpurLevels levels;
  levels.table = parseSpurTable("x,1\n2,60.1\n", "t.csv");
  levels.tableDbm = -10;
  levels.signalDbm = -7.3;
  EXPECT_EQ(levels.levelDbc(2, 1), -(60.1 - (-7.3 - -10.0)));
}

// Cells are keyed by the harmonic in the header, not by their position: the first cell of row 2
// belongs to column 3. The text also has CRLF line ends, a blank line, spaces round a number and a
// row that stops early.
TEST(SpurTable, ColumnsAndRowsInAnyOrder) {
  const SpurTable table = parseSpurTable(
      "\xce\xbc/LO,3,0,1\r\n"
      "\r\n"
      "2, 61 ,-3.5\r\n"
      "1,15,,0\r\n",
      "t.csv");
  const std::map<std::pair<int, int>, double> expected = {
      {{2, 3}, 61}, {{2, 0}, -3.5}, {{1, 3}, 15}, {{1, 1}, 0}};
  // Comparing the whole map also shows that the empty cell (1, 0) and the missing cell (2, 1)
  // leave no entry, whereas the 0 at (1, 1) is a real value and is kept.
  EXPECT_EQ(table.belowWanted, expected);
  EXPECT_EQ(table.signalDbm, std::nullopt);
}

// A comment line counts as the level only if signal_dbm comes first after the # and an equals sign
// follows it; spaces and tabs between the parts do not matter.
TEST(SpurTable, SignalLevelLine) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"# signal_dbm=-10\n", -10},
      {"# signal_dbm = -10\n", -10},
      {"#signal_dbm\t=\t+5.5\n", 5.5},
      {"# made up\n#  signal_dbm= 0\n# more\n", 0},
      {"# signal_dbm is the level\n", std::nullopt},  // a comment
      {"# the signal_dbm=3\n", std::nullopt},         // a comment too
      {"\xef\xbb\xbf# signal_dbm=-7\n", -7},          // after a byte order mark
  };
  for (const auto& [head, level] : cases) {
    // A minimal header and row follow each head, since a text without a header is refused.
    EXPECT_EQ(parseSpurTable(std::string(head) + "x,1\n1,0\n", "t.csv").signalDbm, level) << head;
  }
}

TEST(SpurTable, BadShapesNameTheFileTheLineAndTheReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "--levels: 't.csv' is empty: it has no header row"},
      {"# only\n\n# comments\n", "--levels: 't.csv' is empty: it has no header row"},
      {"N\\M\n1\n", "--levels: 't.csv' line 1: the header names no LO harmonics"},
      {"# c\nN\\M,0,x\n",
       "--levels: 't.csv' line 2: LO harmonic is not a whole number from 0: 'x'"},
      {"N,0,1.5\n", "--levels: 't.csv' line 1: LO harmonic is not a whole number from 0: '1.5'"},
      {"N,0,-1\n", "--levels: 't.csv' line 1: LO harmonic is not a whole number from 0: '-1'"},
      {"N,0,\n", "--levels: 't.csv' line 1: LO harmonic is not a whole number from 0: ''"},
      {"N,0,1,0\n", "--levels: 't.csv' line 1: repeated LO harmonic '0'"},
      {"N,0,1\n1,2,3\n1,4\n", "--levels: 't.csv' line 3: repeated signal harmonic '1'"},
      {"N,0,1\n,2,3\n",
       "--levels: 't.csv' line 2: signal harmonic is not a whole number from 0: ''"},
      {"N,0,1\n1,2,3dB\n", "--levels: 't.csv' line 2: a cell that is not a number: '3dB'"},
      {"N,0,1\n1,inf\n", "--levels: 't.csv' line 2: a cell that is not a number: 'inf'"},
      {"N,0,1\n1,2,3,4\n", "--levels: 't.csv' line 2: the row is longer than the header"},
      {"N,0,1\n1,2,3,\n", "--levels: 't.csv' line 2: the row is longer than the header"},
      {"# signal_dbm=-10\n#signal_dbm=-5\nN,1\n",
       "--levels: 't.csv' line 2: signal_dbm is stated twice"},
      {"N,1\n# signal_dbm=-10\n",
       "--levels: 't.csv' line 2: signal_dbm must stand before the header"},
      {"# signal_dbm=ten\nN,1\n", "--levels: 't.csv' line 1: signal_dbm is not a number: 'ten'"},
      {"# signal_dbm=\nN,1\n", "--levels: 't.csv' line 1: signal_dbm is not a number: ''"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_EQ(refusal([&] { parseSpurTable(text, "t.csv"); }), message) << text;
  }
  // The file's name is shown printable.
  EXPECT_EQ(refusal([] { parseSpurTable("", "a\x1b.csv"); }),
            "--levels: 'a\\e.csv' is empty: it has no header row");
}

// Gives each test one table file, removed afterwards. The process id in its name keeps test
// processes running at the same time from sharing a file.
class TableFile : public ::testing::Test {
 protected:
  std::string write(const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a test reads the path. A second write replaces the earlier text.
    std::ofstream(path_, std::ios::binary) << text;
    return path_;
  }
  void TearDown() override { std::filesystem::remove(path_); }
  const std::string path_ =
      ::testing::TempDir() + "spur_levels_" + std::to_string(getpid()) + ".csv";
};

// The arguments after the path are the signal level, then the table level. Without a signal level
// the table's own is used, so the cells apply unscaled.
TEST_F(TableFile, TheTableLevelFromTheFileOrTheOption) {
  const std::string stated = write(kTable);
  SpurLevels levels = readSpurLevels(stated, std::nullopt, std::nullopt);
  EXPECT_EQ(levels.tableDbm, -10);
  EXPECT_EQ(levels.signalDbm, -10);
  EXPECT_EQ(levels.levelDbc(2, -1), -60);
  levels = readSpurLevels(stated, -5.0, std::nullopt);
  EXPECT_EQ(levels.signalDbm, -5);
  EXPECT_EQ(levels.levelDbc(2, -1), -55);
  // A table level given twice is refused even when both values agree, as the two -10s do here.
  EXPECT_EQ(refusal([&] { readSpurLevels(stated, std::nullopt, -10.0); }),
            "--table-dbm: '-10' the table '" + stated + "' states its own level (signal_dbm=-10)");

  // This overwrites the same path, so from here on the first table is gone and both names lead to
  // the new one.
  const std::string unstated = write("N,1\n2,60\n");
  levels = readSpurLevels(unstated, -5.0, 0.0);
  EXPECT_EQ(levels.tableDbm, 0);
  // The signal is 5 dB below the table's level, so the spur lies 5 dB further down: -(60 - (2 - 1)
  // * (-5 - 0)) = -65.
  EXPECT_EQ(levels.levelDbc(2, 1), -65);
  EXPECT_EQ(refusal([&] { readSpurLevels(unstated, -5.0, std::nullopt); }),
            "--levels: '" + unstated +
                "' states no signal level: give --table-dbm or a line '# signal_dbm=P0' before "
                "the header");
}

TEST(SpurLevelsFile, OneThatCannotBeReadIsNamedWithTheReason) {
  EXPECT_EQ(refusal([] { readSpurLevels("/nonexistent/t.csv", std::nullopt, 0.0); }),
            "--levels: '/nonexistent/t.csv' cannot be read: No such file or directory");
  // The path is a directory. Only the ten characters of the option prefix are compared, which
  // leaves the wording of the reason open.
  EXPECT_EQ(refusal([] { readSpurLevels(::testing::TempDir(), std::nullopt, 0.0); }).substr(0, 10),
            "--levels: ");
}

// The level options on a command line of their own.
std::string optionsRefusal(std::vector<std::string> args) {
  CLI::App app{"", "t"};
  LevelOptions options;
  addLevelOptions(app, options);
  // The parser takes the first argument as the program name, so one has to stand before the real
  // options.
  args.insert(args.begin(), "t");
  std::vector<const char*> argv;
  // The pointers refer to the strings in args, which must not be changed or resized after this.
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return refusal([&] {
    // Parsing and checking share one callable, so a BadInput from either step is caught.
    app.parse(static_cast<int>(argv.size()), argv.data());
    checkLevelOptions(options);
  });
}

// An option that depends on a table is refused without one, with its text quoted as typed. A
// malformed number is reported ahead of any trouble with the file x.
TEST(LevelOptions, Refusals) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--threshold", "-70"}, "--threshold: '-70' needs --levels FILE"},
      {{"--signal-dbm", "-5"}, "--signal-dbm: '-5' needs --levels FILE"},
      {{"--table-dbm", "-10"}, "--table-dbm: '-10' needs --levels FILE"},
      {{"--levels", "x", "--threshold", "-70dB"}, "--threshold: '-70dB' is not a number"},
      {{"--levels", "x", "--signal-dbm", ""}, "--signal-dbm: '' is empty"},
      {{"--levels", "/nonexistent/t.csv"},
       "--levels: '/nonexistent/t.csv' cannot be read: No such file or directory"},
  };
  for (const auto& [args, message] : cases) EXPECT_EQ(optionsRefusal(args), message) << message;
  EXPECT_EQ(optionsRefusal({}), "(accepted)");
}

TEST_F(TableFile, OptionsGiveTheLevelsAndTheirEcho) {
  const std::string file = write(kTable);
  CLI::App app{"", "t"};
  LevelOptions options;
  addLevelOptions(app, options);
  const char* argv[] = {"t", "--levels", file.c_str(), "--signal-dbm", "-5", "--threshold", "-70"};
  // The count must match the seven entries of argv.
  app.parse(7, argv);
  const std::optional<SpurLevels> levels = checkLevelOptions(options);
  // Stops the test here if there are no levels, since the next lines dereference them.
  ASSERT_TRUE(levels);
  EXPECT_EQ(levels->levelDbc(2, 1), -55);
  using console::batch::Cell;
  // The echo includes table_dbm although no such option was given: the -10 comes from the file.
  const std::vector<console::batch::Field> expected = {{"levels", Cell{file}},
                                                       {"signal_dbm", Cell{-5.0}},
                                                       {"table_dbm", Cell{-10.0}},
                                                       {"threshold", Cell{-70.0}}};
  EXPECT_EQ(levelFields(options, levels), expected);
  EXPECT_TRUE(levelFields(LevelOptions{}, std::nullopt).empty());
}

// The threshold is inclusive: -70 stays at -70, while -70.000001 is dropped. A row is dropped only
// when both values are known.
TEST(LevelThreshold, UnknownAlwaysStays) {
  struct Case {
    std::optional<double> level, threshold;
    bool kept;
  };
  const Case cases[] = {
      {-60, -70, true}, {-80, -70, false}, {-70, -70, true}, {{}, -70, true},
      {-80, {}, true},  {{}, {}, true},    {0, -0.5, true},  {-70.000001, -70, false},
  };
  for (const Case& c : cases) {
    // The 99 merely marks a missing value in the failure text.
    EXPECT_EQ(keptByThreshold(c.level, c.threshold), c.kept)
        << c.level.value_or(99) << " " << c.threshold.value_or(99);
  }
}

// The text must be a finite decimal number from end to end, apart from surrounding spaces and one
// sign. Trailing letters, hexadecimal, a decimal comma, infinities and an overflowing 1e999 give
// no value.
TEST(LevelNumber, ReadInFull) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"60", 60},   {" -5.5 ", -5.5}, {"+3", 3},    {"1e2", 100},  {".5", 0.5}, {"-.5", -0.5},
      {"0.1", 0.1}, {"", {}},         {"inf", {}},  {"-inf", {}},  {"nan", {}}, {"--5", {}},
      {"+-5", {}},  {"5x", {}},       {"0x10", {}}, {"1e999", {}}, {"1,5", {}}, {"e5", {}},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(parseLevelNumber(text), value) << text;
}

}  // namespace
}  // namespace mixchart
