// The levels of the spur products from a mixer's spur table: the table file (CSV), the level rule
// that scales it to the signal level in use, and the options that name the file and the levels.
//
// A spur table gives, for each signal harmonic |N| (rows) and LO harmonic |M| (columns), how far
// in dB the product N*Fsig + M*Flo lies below the wanted output at the table's signal level P0.
// A product of the n-th signal harmonic rises n dB for each dB of signal and the wanted output
// 1 dB, so at the signal level P the distance shrinks by (n - 1)*(P - P0) dB. All in double, no
// rounding.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/batch/table.h"

namespace CLI {
class App;
}  // namespace CLI

namespace mixchart {

// The table as read: the dB below the wanted output of each filled cell, by (|N|, |M|), and the
// signal level the file states ("# signal_dbm=-10"), if it states one.
struct SpurTable {
  std::map<std::pair<int, int>, double> belowWanted;
  std::optional<double> signalDbm;
};

// Reads the table text. `name` is the file's name for the messages. The shape:
//   - a line whose first character is '#' is a comment, except "# signal_dbm=P0" (blanks allowed
//     after '#' and around '='), which states the table's level and may stand anywhere before
//     the header, once;
//   - blank lines are skipped;
//   - the first other line is the header: a first cell of any text, then the LO harmonics, whole
//     numbers from 0, each once, in any order;
//   - every further line is a signal harmonic (a whole number from 0, each once, in any order),
//     then one cell per header column: a number (dB below the wanted output) or empty; a row
//     shorter than the header leaves its last cells empty.
// A UTF-8 byte order mark at the start is skipped. Cells are parted by commas; blanks around a
// cell are dropped. Anything else throws
// console::batch::BadInput with one line naming the option, the file, the line and the reason.
SpurTable parseSpurTable(std::string_view text, std::string_view name);

// The table with the two signal levels that scale it.
struct SpurLevels {
  SpurTable table;
  double signalDbm = 0;  // P, the signal level in use
  double tableDbm = 0;   // P0, the signal level of the table

  // The level of product (N, M) in dBc, relative to the wanted output:
  // -(table(|N|, |M|) - (|N| - 1)*(P - P0)); none outside the table or on an empty cell.
  std::optional<double> levelDbc(int n, int m) const;
};

// Reads and checks the table file. tableDbm is P0 when the file states none (one of the two is
// required; both is refused); signalDbm is P, the table's own level when not given. Throws
// console::batch::BadInput for a file that cannot be read, is empty or is badly shaped, and for
// the table level given twice or not at all.
SpurLevels readSpurLevels(const std::string& path, std::optional<double> signalDbm,
                          std::optional<double> tableDbm);

// --levels FILE, --signal-dbm P, --table-dbm P0 and --threshold DBC, as parsed. The numbers are
// read as the other options' numbers are, to double precision (readPreciseNumber).
struct LevelOptions {
  std::optional<std::string> levelsFile;
  std::optional<double> signalDbm;
  std::optional<double> tableDbm;
  std::optional<double> threshold;
};

void addLevelOptions(CLI::App& command, LevelOptions& options);

// The levels, or none without --levels. Throws BadInput for --signal-dbm, --table-dbm or
// --threshold without --levels, and as readSpurLevels does.
std::optional<SpurLevels> checkLevelOptions(const LevelOptions& options);

// The inputs echoed with the levels: none without --levels; else "levels" (the file),
// "signal_dbm", "table_dbm" (the levels in use) and "threshold" (empty when not given).
std::vector<console::batch::Field> levelFields(const LevelOptions& options,
                                               const std::optional<SpurLevels>& levels);

// A level as a table cell: the double, or empty when unknown (JSON null).
console::batch::Cell levelCell(std::optional<double> level);

// Whether a product of this level stays in the output: unknown levels always stay, known ones
// when there is no threshold or they are not below it.
bool keptByThreshold(std::optional<double> level, std::optional<double> threshold);

// A number as the table's cells and its signal_dbm line hold it: the whole text (blanks around it
// dropped) a finite decimal number, an optional sign, digits with an optional point and an
// optional exponent. None otherwise.
std::optional<double> parseLevelNumber(std::string_view text);

}  // namespace mixchart
