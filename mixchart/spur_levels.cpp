// The spur table file and the level rule.
#include "mixchart/spur_levels.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "console/batch/run_command.h"
#include "console/model/printable_argument.h"
#include "console/model/shortest.h"

namespace mixchart {
namespace {

using console::printableArgument;

// Turns a spur table file into product levels. readSpurLevels loads the text, parseSpurTable
// strips a byte order mark and passes it to a TableReader, whose single pass fills the SpurTable
// while counting lines for its messages; the two signal levels are settled after that. levelDbc
// applies the scaling at lookup, so the stored cells remain as the file gave them. Bad input
// leaves by a BadInput exception, so no partly read table is returned.
constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  // Text of blanks alone must stop here: substr would throw for a start of npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Refusals of the file: "--levels: 'FILE' line L: WHY".
class TableReader {
 public:
  explicit TableReader(std::string_view name) : name_(printableArgument(name)) {}

  [[noreturn]] void refuse(std::string_view why) const {
    throw console::batch::BadInput{"--levels: '" + name_ + "' line " + std::to_string(line_) +
                                   ": " + std::string(why)};
  }
  [[noreturn]] void refuseCell(std::string_view what, std::string_view cell) const {
    refuse(std::string(what) + " '" + printableArgument(cell) + "'");
  }
  [[noreturn]] void refuseFile(std::string_view why) const {
    throw console::batch::BadInput{"--levels: '" + name_ + "' " + std::string(why)};
  }

  // Meant for one text per reader, since line_ is not set back.
  SpurTable read(std::string_view text) {
    SpurTable table;
    bool headerSeen = false;
    std::vector<int> columns;
    std::set<int> rows;
    std::size_t start = 0;
    while (start < text.size()) {
      // Without a further newline find gives npos, which min turns into the text's end; start then
      // passes the size and the loop stops. A newline at the very end adds no extra line.
      const std::size_t end = std::min(text.find('\n', start), text.size());
      std::string_view line = text.substr(start, end - start);
      start = end + 1;
      ++line_;
      // The file is read in binary, so lines ending in CR LF still carry the CR, which would
      // otherwise stick to the last cell.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      // Tested before trimming: a '#' after a leading blank does not make a comment.
      if (!line.empty() && line.front() == '#') {
        if (const std::optional<std::string_view> value = signalLevelText(line)) {
          if (headerSeen) refuse("signal_dbm must stand before the header");
          if (table.signalDbm) refuse("signal_dbm is stated twice");
          table.signalDbm = parseLevelNumber(*value);
          if (!table.signalDbm) refuseCell("signal_dbm is not a number:", *value);
        }
        continue;
      }
      if (trimmed(line).empty()) continue;
      const std::vector<std::string_view> cells = cellsOf(line);
      if (!headerSeen) {
        columns = headerColumns(cells);
        headerSeen = true;
        continue;
      }
      // The extra one is the row's own harmonic: three LO columns allow four cells. A trailing
      // comma counts as one more, empty cell.
      if (cells.size() > columns.size() + 1) refuse("the row is longer than the header");
      const int row = harmonic(cells.front(), "signal harmonic");
      if (!rows.insert(row).second) refuseCell("repeated signal harmonic", cells.front());
      for (std::size_t i = 1; i < cells.size(); ++i) {
        // Nothing is stored for an empty cell, so levelDbc reports it as unknown and not as 0 dB.
        if (cells[i].empty()) continue;
        const std::optional<double> value = parseLevelNumber(cells[i]);
        if (!value) refuseCell("a cell that is not a number:", cells[i]);
        // Cell 0 is the row's harmonic, hence i - 1. Under LO harmonics 0,1,2 the row "2,30,,45"
        // stores 30 at (2, 0) and 45 at (2, 2).
        table.belowWanted[{row, columns[i - 1]}] = *value;
      }
    }
    // Also reached by a file holding nothing but comments and blank lines.
    if (!headerSeen) refuseFile("is empty: it has no header row");
    return table;
  }

 private:
  // The value text of "# signal_dbm = P0"; none for any other comment.
  static std::optional<std::string_view> signalLevelText(std::string_view line) {
    constexpr std::string_view kKey = "signal_dbm";
    std::string_view rest = trimmed(line.substr(1));
    if (rest.substr(0, kKey.size()) != kKey) return std::nullopt;
    rest = trimmed(rest.substr(kKey.size()));
    // Something like "signal_dbm2 = 5" leaves "2 = 5" here and stays an ordinary comment. An empty
    // text after '=' is returned, though, and the caller refuses it as no number.
    if (rest.empty() || rest.front() != '=') return std::nullopt;
    return trimmed(rest.substr(1));
  }

  static std::vector<std::string_view> cellsOf(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (;;) {
      const std::size_t comma = line.find(',', start);
      // On the last cell comma is npos and the count is huge; substr clamps it to the line's end.
      cells.push_back(trimmed(line.substr(start, comma - start)));
      if (comma == std::string_view::npos) return cells;
      start = comma + 1;
    }
  }

  int harmonic(std::string_view cell, std::string_view what) const {
    int value = -1;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // from_chars reads a minus, so negatives need their own test; the end check refuses "3.5",
    // where reading stops at the point, and the error code catches overflow.
    if (cell.empty() || error != std::errc{} || end != cell.data() + cell.size() || value < 0)
      refuseCell(std::string(what) + " is not a whole number from 0:", cell);
    return value;
  }

  std::vector<int> headerColumns(const std::vector<std::string_view>& cells) const {
    if (cells.size() < 2) refuse("the header names no LO harmonics");
    std::vector<int> columns;
    std::set<int> seen;
    // Starts at 1 because the first header cell may be any text. The columns keep the file's
    // order, which is what ties a row's cells to them.
    for (std::size_t i = 1; i < cells.size(); ++i) {
      const int column = harmonic(cells[i], "LO harmonic");
      if (!seen.insert(column).second) refuseCell("repeated LO harmonic", cells[i]);
      columns.push_back(column);
    }
    return columns;
  }

  std::string name_;
  // Raised before a line is examined, so messages count from 1.
  int line_ = 0;
};

std::string fileText(const std::string& path) {
  const auto unreadable = [&] {
    return console::batch::BadInput{"--levels: '" + printableArgument(path) +
                                    "' cannot be read: " + std::strerror(errno)};
  };
  std::ifstream file(path, std::ios::binary);
  if (!file) throw unreadable();
  std::ostringstream text;
  text << file.rdbuf();
  // An empty file sets the fail bit on the string stream, not the bad bit on the file, so it
  // passes as empty text and is refused later for having no header.
  if (file.bad()) throw unreadable();
  return text.str();
}

}  // namespace

std::optional<double> parseLevelNumber(std::string_view text) {
  std::string_view number = trimmed(text);
  // One sign at most, then a digit or the point: from_chars would take "inf" and "nan" too.
  // It reads a minus itself but no plus.
  const bool sign = !number.empty() && (number.front() == '+' || number.front() == '-');
  const std::string_view body = sign ? number.substr(1) : number;
  // Only a plus is dropped. "+-5" is still refused, as its body starts with a minus.
  if (sign && number.front() == '+') number = body;
  if (body.empty() ||
      !(std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.'))
    return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Refuses a number followed by other text, such as "12x", and one out of range, such as "1e999".
  if (error != std::errc{} || end != number.data() + number.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

SpurTable parseSpurTable(std::string_view text, std::string_view name) {
  // Spreadsheets often open their CSV files with a UTF-8 byte order mark.
  constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
  // Done before any line is read, since the mark would hide a '#' in the first line and make it
  // the header. substr clamps, so shorter text needs no check.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.remove_prefix(kByteOrderMark.size());
  return TableReader(name).read(text);
}

std::optional<double> SpurLevels::levelDbc(int n, int m) const {
  const int signalHarmonic = std::abs(n);
  const auto cell = table.belowWanted.find({signalHarmonic, std::abs(m)});
  if (cell == table.belowWanted.end()) return std::nullopt;
  // A cell of 70 for |N| = 2 with P = 0 and P0 = -10 gives -(70 - 1*10) = -60 dBc. For |N| = 1 the
  // factor is 0 and the signal level has no effect; for N = 0 it is -1, so the product falls as
  // the signal rises.
  return -(cell->second - (signalHarmonic - 1) * (signalDbm - tableDbm));
}

SpurLevels readSpurLevels(const std::string& path, std::optional<double> signalDbm,
                          std::optional<double> tableDbm) {
  SpurLevels levels;
  levels.table = parseSpurTable(fileText(path), path);
  const std::string file = "'" + printableArgument(path) + "'";
  if (levels.table.signalDbm && tableDbm) {
    throw console::batch::BadInput{
        "--table-dbm: '" + console::shortest(*tableDbm) + "' the table " + file +
        " states its own level (signal_dbm=" + console::shortest(*levels.table.signalDbm) + ")"};
  }
  if (!levels.table.signalDbm && !tableDbm) {
    throw console::batch::BadInput{"--levels: " + file +
                                   " states no signal level: give --table-dbm or a line "
                                   "'# signal_dbm=P0' before the header"};
  }
  // The two refusals above leave exactly one source for P0, so the dereference of tableDbm is
  // sound.
  levels.tableDbm = levels.table.signalDbm ? *levels.table.signalDbm : *tableDbm;
  // Without a given P the two levels are equal, and the results are simply the negated cells.
  levels.signalDbm = signalDbm ? *signalDbm : levels.tableDbm;
  return levels;
}

console::batch::Cell levelCell(std::optional<double> level) {
  return level ? console::batch::Cell{*level} : console::batch::Cell{};
}

bool keptByThreshold(std::optional<double> level, std::optional<double> threshold) {
  // The tests for absence come first and guard both dereferences.
  return !level || !threshold || *level >= *threshold;
}

}  // namespace mixchart
