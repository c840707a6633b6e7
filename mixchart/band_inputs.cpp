// The range and filter options of the band commands and their checks.
#include "mixchart/band_inputs.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <utility>

#include "console/batch/number_option.h"
#include "console/batch/table.h"
#include "console/model/checked_math.h"
#include "console/model/shortest.h"
#include "mixchart/state_setup.h"

namespace mixchart {
namespace {

using console::batch::readNumber;
using console::batch::refuseValue;

constexpr const char* kFilterForm = "must be CENTER:BW";

// Needs question.from and question.to set beforehand, since the band is tested against that range.
// Exactly one colon is accepted: "70:10" splits into 70 and 10, while "70" and "70:10:5" are
// refused before either number is read.
void checkFilter(const std::string& text, BandInputs& inputs) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos)
    refuseValue("--filter", text, kFilterForm);
  const float center = readNumber("--filter", text.substr(0, colon));
  const float bandwidth = readNumber("--filter", text.substr(colon + 1));
  inputs.mixer.fields.emplace_back("filter_center", center);
  inputs.mixer.fields.emplace_back("bandwidth", bandwidth);
  FreeBandQuestion& question = inputs.question;
  question.band = filterBand(console::wide(center), console::wide(bandwidth));
  const Band range = analysedRange(question);
  // Written as a negated less-than so that an empty overlap, an overlap of zero width and a NaN
  // edge are all refused. The message quotes the whole filter band, not the overlap, so the user
  // can compare it with the range.
  if (!(range.lower < range.upper)) {
    refuseValue("--filter", text,
                "has its band " + console::shortest(question.band.lower) + " to " +
                    console::shortest(question.band.upper) + ", which misses --from " +
                    console::shortest(question.from) + " to --to " +
                    console::shortest(question.to));
  }
  inputs.filterCenter = center;
  inputs.bandwidth = bandwidth;
}

}  // namespace

// The parser keeps references to the members of options and fills them when the command line is
// parsed, so options must outlive the command.
void addBandOptions(CLI::App& command, BandOptions& options) {
  addMixerOptions(command, options.mixer, false);
  console::batch::addNumber(command, "--from", options.from, "the lowest variable frequency");
  console::batch::addNumber(command, "--to", options.to, "the highest variable frequency");
  command.add_option("--filter", options.filter, "the filter's band, centred geometrically")
      ->type_name("CENTER:BW")
      ->required();
  addLevelOptions(command, options.levels);
}

// Checks run in the order mixer, range, filter, levels, so the first fault in that order is the
// one reported. The fields are appended in the same order.
BandInputs checkBandOptions(const BandOptions& options) {
  BandInputs inputs{checkMixerOptions(options.mixer), {}};
  if (!(options.from < options.to)) {
    refuseValue("--from", console::batch::cellText(options.from),
                "must be below --to (" + console::batch::cellText(options.to) + ")");
  }
  State& state = inputs.mixer.state;
  // Both ends go into the state before the scales are derived and before mixerOf reads it.
  state.plotMin = options.from;
  state.plotMax = options.to;
  derivePlotScales(state);
  inputs.mixer.fields.emplace_back("from", options.from);
  inputs.mixer.fields.emplace_back("to", options.to);
  FreeBandQuestion& question = inputs.question;
  question.mixer = mixerOf(state);
  question.fixedFreq = console::wide(question.mixer.fixedFreq);
  question.signs = inputs.mixer.signs;
  question.from = console::wide(options.from);
  question.to = console::wide(options.to);
  // Comes after the range is in the question, because the overlap test reads it.
  checkFilter(options.filter, inputs);
  const std::optional<SpurLevels> levels = checkLevelOptions(options.levels);
  for (console::batch::Field& field : levelFields(options.levels, levels))
    inputs.mixer.fields.push_back(std::move(field));
  // Without a spur table, question.level and question.threshold keep their defaults. With one, the
  // closure owns its table and does not depend on the local levels, which ends with this call.
  if (levels) {
    // Shared, so that copies of the question keep the table.
    const auto table = std::make_shared<const SpurLevels>(*levels);
    question.level = [table](int n, int m) { return table->levelDbc(n, m); };
    question.threshold = options.levels.threshold;
  }
  return inputs;
}

console::batch::Cell optionalCell(const std::optional<double>& value) {
  return levelCell(value);
}

console::batch::Cell optionalCell(const std::optional<int>& value) {
  // The int is widened to 64 bits, the integer type of a cell; an order of 0 still gives a filled
  // cell, as only a missing value is empty.
  return value ? console::batch::Cell{std::int64_t{*value}} : console::batch::Cell{};
}

}  // namespace mixchart
