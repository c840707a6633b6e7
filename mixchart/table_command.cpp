// The table command: the single-frequency report's rows with their exact values.
#include "mixchart/table_command.h"

#include <CLI/CLI.hpp>
#include <cstdint>

#include "console/batch/number_option.h"
#include "console/batch/table.h"
#include "mixchart/state_setup.h"

namespace mixchart {

using console::batch::Cell;

// Sets up the table subcommand and produces its output. runTable checks the mixer options, the
// frequency and the level options in turn, collecting the fields to echo as it goes. tableRows
// then computes the rows from the finished state, and each row is filtered by its level and
// written.
CLI::App* addTableCommand(CLI::App& app, TableOptions& options) {
  CLI::App* command =
      app.add_subcommand("table",
                         "the spur products within --delta of the variable frequency --at, as the "
                         "single-frequency report lists them");
  addMixerOptions(*command, options.mixer);
  console::batch::addNumber(*command, "--at", options.at,
                            "the variable frequency of the report, above 0");
  addLevelOptions(*command, options.levels);
  return command;
}

std::vector<SpurRow> tableRows(const State& state, ProductSigns signs) {
  const Mixer mixer = mixerOf(state);
  std::vector<SpurRow> rows;
  forEachSpurProduct(
      mixer,
      [&](std::int16_t n, std::int16_t m) {
        // A product that spurRow turns down adds nothing, so the rows keep the order of the walk.
        if (auto row = spurRow(mixer, n, m, state.operatingFreq, state.spurDelta))
          rows.push_back(*row);
      },
      signs);
  return rows;
}

void runTable(const TableOptions& options, console::batch::Output& output) {
  MixerInputs inputs = checkMixerOptions(options.mixer);
  // The negated form refuses NaN along with 0 and negative values.
  if (!(options.at > 0))
    console::batch::refuseValue("--at", console::batch::cellText(options.at), "must be above 0");
  // tableRows reads the frequency from the state, so it must be stored before that call.
  inputs.state.operatingFreq = options.at;
  inputs.fields.emplace_back("at", options.at);
  // Checked before the table is created, so a bad level option is refused before any row is
  // computed.
  const std::optional<SpurLevels> levels = checkLevelOptions(options.levels);
  for (console::batch::Field& field : levelFields(options.levels, levels))
    inputs.fields.push_back(std::move(field));
  const std::vector<SpurRow> rows = tableRows(inputs.state, inputs.signs);

  std::vector<std::string> columns = {"n",       "m", "offset", "spur_freq", "zero_offset_freq",
                                      "parallel"};
  if (levels) columns.emplace_back("level_dbc");
  std::vector<std::size_t> widths(columns.size(), console::batch::kFloatColumnWidth);
  // The level is a double while the offsets and frequencies are floats, so the last column gets
  // the double width.
  if (levels) widths.back() = console::batch::kDoubleColumnWidth;
  console::batch::Table table(output, options.mixer.format, "mixchart", "table", inputs.fields,
                              columns, widths);
  for (const SpurRow& row : rows) {
    const std::optional<double> level =
        levels ? levels->levelDbc(row.n, row.m) : std::optional<double>{};
    // With no threshold every row passes, as does a row of unknown level.
    if (!keptByThreshold(level, options.levels.threshold)) continue;
    std::vector<Cell> cells;
    cells.reserve(columns.size());
    // The cells must follow the order of columns above.
    cells.emplace_back(std::int64_t{row.n});
    cells.emplace_back(std::int64_t{row.m});
    cells.emplace_back(row.offset);
    cells.emplace_back(row.spurFreq);
    // A parallel product has the same offset at every frequency, so the 0 held in its row is no
    // real crossing and the cell is left empty.
    cells.push_back(row.parallel ? Cell{} : Cell{row.zeroOffsetFreq});
    cells.emplace_back(row.parallel);
    if (levels) cells.push_back(levelCell(level));
    table.row(cells);
  }
  table.finish();
}

}  // namespace mixchart
