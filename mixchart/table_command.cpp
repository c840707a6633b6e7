// The table command: the single-frequency report's rows with their exact values.
#include "mixchart/table_command.h"

#include <CLI/CLI.hpp>
#include <cstdint>

#include "console/batch/number_option.h"
#include "console/batch/table.h"
#include "mixchart/state_setup.h"

namespace mixchart {

using console::batch::Cell;

CLI::App* addTableCommand(CLI::App& app, TableOptions& options) {
  CLI::App* command =
      app.add_subcommand("table",
                         "the spur products within --delta of the variable frequency --at, as the "
                         "single-frequency report lists them");
  addMixerOptions(*command, options.mixer);
  console::batch::addNumber(*command, "--at", options.at, "the variable frequency of the report");
  return command;
}

std::vector<SpurRow> tableRows(const State& state, ProductSigns signs) {
  const Mixer mixer = mixerOf(state);
  std::vector<SpurRow> rows;
  forEachSpurProduct(
      mixer,
      [&](std::int16_t n, std::int16_t m) {
        if (auto row = spurRow(mixer, n, m, state.operatingFreq, state.spurDelta))
          rows.push_back(*row);
      },
      signs);
  return rows;
}

void runTable(const TableOptions& options, console::batch::Output& output) {
  MixerInputs inputs = checkMixerOptions(options.mixer);
  inputs.state.operatingFreq = options.at;
  inputs.fields.emplace_back("at", options.at);
  const std::vector<SpurRow> rows = tableRows(inputs.state, inputs.signs);

  console::batch::Table table(output, options.mixer.format, "mixchart", "table", inputs.fields,
                              {"n", "m", "offset", "spur_freq", "zero_offset_freq", "parallel"});
  for (const SpurRow& row : rows) {
    table.row({std::int64_t{row.n}, std::int64_t{row.m}, row.offset, row.spurFreq,
               row.parallel ? Cell{} : Cell{row.zeroOffsetFreq}, row.parallel});
  }
  table.finish();
}

}  // namespace mixchart
