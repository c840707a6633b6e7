// mixchart table: the rows of the spur report at one frequency, as CSV, JSON or a text table.
#pragma once

#include <vector>

#include "console/batch/run_command.h"
#include "mixchart/command_inputs.h"
#include "mixchart/spur_levels.h"
#include "mixchart/spur_rows.h"

namespace CLI {
class App;
}  // namespace CLI

namespace mixchart {

struct TableOptions {
  MixerOptions mixer;
  float at = 0;
  LevelOptions levels;
};

// The subcommand "table" with its options, on the program's command line.
CLI::App* addTableCommand(CLI::App& app, TableOptions& options);

// The report's rows at state.operatingFreq within state.spurDelta, in the report's order.
std::vector<SpurRow> tableRows(const State& state, ProductSigns signs);

// Checks the options (BadInput also for --at not above 0) and writes the table; with --levels
// each row's level in a last column, level_dbc (empty when unknown), and with --threshold only the
// rows whose level is unknown or not below it.
void runTable(const TableOptions& options, console::batch::Output& output);

}  // namespace mixchart
