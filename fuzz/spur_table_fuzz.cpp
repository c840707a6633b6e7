// Fuzz target of the spur table reader: any bytes as the file's text. The reader must not crash,
// it either refuses the text with one line naming the file and a line of it or the file, or it
// returns a table whose harmonics are whole numbers from 0 and whose values are finite, and the
// level rule gives finite levels at any signal level read the same way.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/batch/run_command.h"
#include "fuzz/fuzz_check.h"
#include "mixchart/spur_levels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  mixchart::SpurLevels levels;
  try {
    levels.table = mixchart::parseSpurTable(text, "t.csv");
  } catch (const console::batch::BadInput& bad) {
    fuzz::require(bad.message.rfind("--levels: 't.csv' ", 0) == 0, "a refusal names the file",
                  bad.message);
    fuzz::require(bad.message.find('\n') == std::string::npos, "a refusal is one line",
                  bad.message);
    return 0;
  }
  if (levels.table.signalDbm) {
    fuzz::require(std::isfinite(*levels.table.signalDbm), "a finite table level", text);
    levels.tableDbm = *levels.table.signalDbm;
  }
  levels.signalDbm = levels.tableDbm + 10;
  for (const auto& [harmonics, value] : levels.table.belowWanted) {
    fuzz::require(harmonics.first >= 0 && harmonics.second >= 0, "harmonics from 0", text);
    fuzz::require(std::isfinite(value), "a finite cell", text);
    const std::optional<double> level = levels.levelDbc(harmonics.first, -harmonics.second);
    fuzz::require(level.has_value(), "a filled cell has a level", text);
  }
  return 0;
}
