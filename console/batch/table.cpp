/*
 * Writes a command's results as CSV, JSON or aligned text, row by row, without holding the whole
 * table. The constructor writes what comes before the rows, row writes one line of cells, and
 * finish closes the JSON document or adds a closing paragraph to the text form. They must be
 * called in that order, with finish once, or the JSON stays open. Cells become text through
 * cellText or appendShortest, and JSON values through cellJson.
 */
#include "console/batch/table.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "console/batch/number_option.h"
#include "console/model/shortest.h"

namespace console::batch {
namespace {

// Columns are set apart by two blanks in the text table.
constexpr std::string_view kGap = "  ";

// Characters on the screen: a UTF-8 text counts its code points, not its bytes.
std::size_t displayWidth(std::string_view text) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "µA" is the bytes C2 B5 41,
  // B5 is passed over, and the width is 2.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string padLeft(std::string_view text, std::size_t width) {
  const std::size_t shown = displayWidth(text);
  // The test keeps the unsigned subtraction from wrapping; a text wider than its column is written
  // whole and pushes the rest of the line right.
  return std::string(width > shown ? width - shown : 0, ' ') + std::string(text);
}

// A CSV field appended to line: a text quoted when it holds a comma, a quote or a line end.
void appendCsvField(std::string& line, const Cell& cell) {
  if (const float* number = std::get_if<float>(&cell)) {
    appendShortest(line, *number);  // the common case of a long table, without a copy
    return;
  }
  if (const double* number = std::get_if<double>(&cell)) {
    appendShortest(line, *number);
    return;
  }
  const std::string text = cellText(cell);
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    line += text;
    return;
  }
  line += '"';
  for (char c : text) {
    // A quote inside a quoted field is doubled, so a"b is written as "a""b".
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

}  // namespace

void addFormatOption(CLI::App& command, Format& format) {
  // format is written only when the option is given, so the caller's initial value is the default
  // in effect. The reference must stay valid until the parse is over.
  command
      .add_option_function<std::string>(
          "--format",
          [&format](const std::string& name) {
            if (name == "csv") {
              format = Format::Csv;
            } else if (name == "json") {
              format = Format::Json;
            } else if (name == "text") {
              format = Format::Text;
            } else {
              refuseValue("--format", name, "is not csv, json or text");
            }
          },
          "output form: csv (default), json or text")
      ->type_name("FORM")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

std::string cellText(const Cell& cell) {
  struct Visitor {
    // An empty cell is an empty text here, which leaves an empty CSV field or a blank column;
    // cellJson gives null for it.
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(float value) const { return shortest(value); }
    std::string operator()(double value) const { return shortest(value); }
    std::string operator()(std::int64_t value) const { return std::to_string(value); }
    std::string operator()(bool value) const { return value ? "true" : "false"; }
    std::string operator()(const std::string& value) const { return value; }
  };
  return std::visit(Visitor{}, cell);
}

JsonValue cellJson(const Cell& cell) {
  struct Visitor {
    JsonValue operator()(std::monostate) const { return nullptr; }
    JsonValue operator()(float value) const { return value; }
    // Doubles go through jsonDouble, which keeps their own shortest form and turns NaN into null.
    JsonValue operator()(double value) const { return jsonDouble(value); }
    JsonValue operator()(std::int64_t value) const { return value; }
    JsonValue operator()(bool value) const { return value; }
    JsonValue operator()(const std::string& value) const { return value; }
  };
  return std::visit(Visitor{}, cell);
}

JsonValue fieldsJson(const std::vector<Field>& fields) {
  JsonValue object = JsonValue::object();
  for (const auto& [name, cell] : fields) object[name] = cellJson(cell);
  return object;
}

JsonValue rowJson(const std::vector<std::string>& columns, const std::vector<Cell>& cells) {
  JsonValue object = JsonValue::object();
  // cells may be shorter than columns, and the missing members are then left out; it must not be
  // longer, as columns[i] is not range-checked.
  for (std::size_t i = 0; i < cells.size(); ++i) object[columns[i]] = cellJson(cells[i]);
  return object;
}

// One width for all columns becomes a list of equal widths. columns is copied rather than moved,
// because its size is read in the same argument list, whose evaluation order is not fixed.
Table::Table(Output& output, Format format, std::string_view program, std::string_view command,
             const std::vector<Field>& inputs, std::vector<std::string> columns,
             std::size_t columnWidth)
    : Table(output, format, program, command, inputs, columns,
            std::vector<std::size_t>(columns.size(), columnWidth)) {}

Table::Table(Output& output, Format format, std::string_view program, std::string_view command,
             const std::vector<Field>& inputs, std::vector<std::string> columns,
             const std::vector<std::size_t>& columnWidths)
    : output_(output), format_(format), columns_(std::move(columns)) {
  switch (format_) {
    case Format::Csv: {
      std::string header;
      for (const std::string& name : columns_) header += (header.empty() ? "" : ",") + name;
      output_.write(header + "\n");
      break;
    }
    case Format::Json: {
      JsonValue head = JsonValue::object();
      head["program"] = std::string(program);
      head["command"] = std::string(command);
      head["inputs"] = fieldsJson(inputs);
      std::string text = jsonText(head);
      // The object is reopened so that rows can be streamed into it: {...,"inputs":{}} loses its
      // last brace and goes on with ,"results":[ until finish writes the closing ] and }.
      text.pop_back();  // the closing brace: the results follow
      output_.write(text + ",\"results\":[");
      break;
    }
    case Format::Text: {
      std::string text = std::string(program) + " " + std::string(command) + "\n";
      std::size_t nameWidth = 0;
      for (const auto& input : inputs) nameWidth = std::max(nameWidth, input.first.size());
      for (const auto& [name, cell] : inputs) {
        text +=
            "  " + name + std::string(nameWidth - name.size(), ' ') + " = " + cellText(cell) + "\n";
      }
      text += "\n";
      std::string line;
      for (std::size_t i = 0; i < columns_.size(); ++i) {
        const std::string& name = columns_[i];
        // A column is at least as wide as its heading: width 6 under a nine-letter name gives 9.
        // at() throws when there are fewer widths than columns. Only the text form fills widths_,
        // and row relies on it there.
        widths_.push_back(std::max(columnWidths.at(i), name.size()));
        line += (line.empty() ? "" : std::string(kGap)) + padLeft(name, widths_.back());
      }
      output_.write(text + line + "\n");
      break;
    }
  }
}

void Table::row(const std::vector<Cell>& cells) {
  row(cells, {});
}

void Table::row(const std::vector<Cell>& cells,
                const std::vector<std::pair<std::size_t, JsonValue>>& jsonInPlace) {
  // The member string is reused, so its capacity carries over from row to row in a long table.
  std::string& line = line_;
  line.clear();
  switch (format_) {
    case Format::Csv:
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += ',';
        appendCsvField(line, cells[i]);
      }
      break;
    case Format::Json: {
      JsonValue object = rowJson(columns_, cells);
      // These values replace the cell's own under the same key, which keeps its place in the
      // object. The first of each pair is a column index; CSV and text ignore the list and show
      // the plain cell.
      for (const auto& [column, value] : jsonInPlace) object[columns_[column]] = value;
      // The separator goes before a row, since row cannot know whether another follows; a comma
      // after the last one would be invalid JSON.
      line = (firstRow_ ? "\n" : ",\n") + jsonText(object);
      break;
    }
    case Format::Text:
      for (std::size_t i = 0; i < cells.size(); ++i) {
        line += (i ? std::string(kGap) : "") + padLeft(cellText(cells[i]), widths_[i]);
      }
      break;
  }
  firstRow_ = false;
  // A JSON row gets its line end from the next row or from finish.
  if (format_ != Format::Json) line += '\n';
  output_.write(line);
}

void Table::finish(const std::vector<std::pair<std::string, JsonValue>>& jsonMembers,
                   std::string_view textParagraph) {
  if (format_ == Format::Json) {
    // With no rows the array closes at once as "results":[]; otherwise the bracket stands on a
    // line of its own.
    std::string text = firstRow_ ? "]" : "\n]";
    // Extra members follow the results at the top level; dump() on the name adds its quotes and
    // escapes. In CSV finish writes nothing, so both arguments are dropped.
    for (const auto& [name, value] : jsonMembers)
      text += "," + JsonValue(name).dump() + ":" + jsonText(value);
    output_.write(text + "}\n");
  } else if (format_ == Format::Text && !textParagraph.empty()) {
    output_.write("\n" + std::string(textParagraph) + "\n");
  }
}

}  // namespace console::batch
