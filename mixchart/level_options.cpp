// The options of the spur levels: --levels, --signal-dbm, --table-dbm and --threshold.
#include <CLI/CLI.hpp>

#include "console/batch/number_option.h"
#include "console/model/shortest.h"
#include "mixchart/spur_levels.h"

namespace mixchart {
namespace {

// An option that takes one number to double precision; the last one given counts.
void addLevelNumber(CLI::App& command, const std::string& name, const std::string& unit,
                    std::optional<double>& target, const std::string& description) {
  command
      .add_option_function<std::string>(
          name,
          [&target, name](const std::string& text) {
            target = console::batch::readPreciseNumber(name, text);
          },
          description)
      ->type_name(unit)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

void requireLevels(const LevelOptions& options, const std::string& name,
                   const std::optional<double>& value) {
  if (value && !options.levelsFile)
    console::batch::refuseValue(name, console::shortest(*value), "needs --levels FILE");
}

}  // namespace

void addLevelOptions(CLI::App& command, LevelOptions& options) {
  command
      .add_option_function<std::string>(
          "--levels", [&options](const std::string& path) { options.levelsFile = path; },
          "the mixer's spur table (CSV): a level for each product, in dBc")
      ->type_name("FILE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  addLevelNumber(command, "--signal-dbm", "DBM", options.signalDbm,
                 "the signal level in use, dBm (default: the table's own)");
  addLevelNumber(command, "--table-dbm", "DBM", options.tableDbm,
                 "the signal level of the table, dBm, when the file does not state it");
  addLevelNumber(command, "--threshold", "DBC", options.threshold,
                 "leave out the products whose known level is below this, dBc");
}

std::optional<SpurLevels> checkLevelOptions(const LevelOptions& options) {
  requireLevels(options, "--signal-dbm", options.signalDbm);
  requireLevels(options, "--table-dbm", options.tableDbm);
  requireLevels(options, "--threshold", options.threshold);
  if (!options.levelsFile) return std::nullopt;
  return readSpurLevels(*options.levelsFile, options.signalDbm, options.tableDbm);
}

std::vector<console::batch::Field> levelFields(const LevelOptions& options,
                                               const std::optional<SpurLevels>& levels) {
  if (!options.levelsFile || !levels) return {};
  using console::batch::Cell;
  return {{"levels", *options.levelsFile},
          {"signal_dbm", levels->signalDbm},
          {"table_dbm", levels->tableDbm},
          {"threshold", options.threshold ? Cell{*options.threshold} : Cell{}}};
}

}  // namespace mixchart
