// The inputs the band commands (free, plan) share: the mixer without --delta, the range of the
// variable frequency (--from, --to) and the one filter (--filter CENTER:BW), checked into the
// question of the spur-free analysis (spur_free.h) in double, from the parsed floats widened.
#pragma once

#include <optional>
#include <string>

#include "console/batch/table.h"
#include "mixchart/command_inputs.h"
#include "mixchart/spur_free.h"
#include "mixchart/spur_levels.h"

namespace CLI {
class App;
}  // namespace CLI

namespace mixchart {

struct BandOptions {
  MixerOptions mixer;
  float from = 0;
  float to = 0;
  std::string filter;  // CENTER:BW
  LevelOptions levels;
};

void addBandOptions(CLI::App& command, BandOptions& options);

// The checked inputs: the mixer's, with the fields of the range, the filter and the levels after
// them, and the question (its fixedFreq the state's, widened; its levels from the spur table, if
// one is given). Throws console::batch::BadInput for the mixer's options, --from not below --to,
// a --filter that is not CENTER:BW, a band that leaves nothing of the range (a band that touches
// it at one frequency leaves nothing either), and the level options' faults.
struct BandInputs {
  MixerInputs mixer;  // its state with the axis from --from to --to
  FreeBandQuestion question;
  float filterCenter = 0;
  float bandwidth = 0;
};

BandInputs checkBandOptions(const BandOptions& options);

// A level or an order as a cell: empty where there is none.
console::batch::Cell optionalCell(const std::optional<double>& value);
console::batch::Cell optionalCell(const std::optional<int>& value);

}  // namespace mixchart
