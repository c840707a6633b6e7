// The output of a batch command in one of three forms, written row by row so that a long sweep
// needs no memory for its rows:
//   csv   a header of the column names, then one line per row (the default);
//   json  one object {"program", "command", "inputs", "results": [row objects], ...more};
//   text  a header naming the inputs, then the CSV's columns in the same order, aligned.
// Numbers are the shortest text that reads back to the same float (or double), in all three forms.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "console/batch/json.h"
#include "console/batch/run_command.h"

namespace CLI {
class App;
}  // namespace CLI

namespace console::batch {

enum class Format { Csv, Json, Text };

// --format csv|json|text, csv by default.
void addFormatOption(CLI::App& command, Format& format);

// One value of a row or an input: empty (a value that does not exist: an empty CSV field, null in
// JSON), a float (a stored real), a double (an analysis' result), a whole number, a truth value or
// a text.
using Cell = std::variant<std::monostate, float, double, std::int64_t, bool, std::string>;

// A named value: an input as parsed, or a member of a result.
using Field = std::pair<std::string, Cell>;

// The text of a cell in CSV and text tables (a text unquoted).
std::string cellText(const Cell& cell);
JsonValue cellJson(const Cell& cell);
JsonValue fieldsJson(const std::vector<Field>& fields);
// One row as a JSON object: each cell under its column's name, in the columns' order.
JsonValue rowJson(const std::vector<std::string>& columns, const std::vector<Cell>& cells);

// The width of a number column in the text table: the longest shortest text of a float (a sign,
// nine digits, the point and a four-character exponent) or of a double (seventeen digits and a
// five-character exponent).
inline constexpr std::size_t kFloatColumnWidth = 15;
inline constexpr std::size_t kDoubleColumnWidth = 24;

class Table {
 public:
  // Writes the start: the CSV header, the JSON object up to its rows, the text header and column
  // names. program and command name the run ("loopcalc", "sweep"); a table of doubles asks for
  // kDoubleColumnWidth.
  Table(Output& output, Format format, std::string_view program, std::string_view command,
        const std::vector<Field>& inputs, std::vector<std::string> columns,
        std::size_t columnWidth = kFloatColumnWidth);
  // The same with a width for each column (a table of floats with a column of doubles).
  Table(Output& output, Format format, std::string_view program, std::string_view command,
        const std::vector<Field>& inputs, std::vector<std::string> columns,
        const std::vector<std::size_t>& columnWidths);

  // One row, one cell per column.
  void row(const std::vector<Cell>& cells);

  // A row some of whose JSON values are not the cell's own (a list, say): each (column, value)
  // takes the place of that column's cell in JSON; CSV and text write the cells.
  void row(const std::vector<Cell>& cells,
           const std::vector<std::pair<std::size_t, JsonValue>>& jsonInPlace);

  // Closes the output: members after the rows in JSON (a "margins" object, say), a closing
  // paragraph in text; CSV gets neither.
  void finish(const std::vector<std::pair<std::string, JsonValue>>& jsonMembers = {},
              std::string_view textParagraph = {});

 private:
  Output& output_;
  Format format_;
  std::vector<std::string> columns_;
  std::vector<std::size_t> widths_;
  bool firstRow_ = true;
  std::string line_;  // the row being written, kept for its capacity
};

}  // namespace console::batch
