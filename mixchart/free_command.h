// mixchart free: the intervals of a filter's band where the variable frequency is free of spurs,
// and those where products intrude, with a summary; as CSV, JSON or a text table.
#pragma once

#include <string>
#include <vector>

#include "console/batch/picture_options.h"
#include "console/batch/run_command.h"
#include "console/batch/table.h"
#include "mixchart/band_inputs.h"

namespace CLI {
class App;
}  // namespace CLI

namespace mixchart {

struct FreeOptions {
  BandOptions band;
  bool summaryOnly = false;                // --summary
  console::batch::PictureOptions picture;  // --image, --size: the chart with the shading
};

// The subcommand "free" with its options, on the program's command line.
CLI::App* addFreeCommand(CLI::App& app, FreeOptions& options);

// The intruders of an interval as text, "N:M" pairs joined by ";", and as a JSON list of pairs.
std::string intrudersText(const FreeBands& bands, const FreeInterval& interval);
console::batch::JsonValue intrudersJson(const FreeBands& bands, const FreeInterval& interval);

// Checks the options and writes the intervals and the summary.
void runFree(const FreeOptions& options, console::batch::Output& output);

}  // namespace mixchart
