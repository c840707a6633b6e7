// The plan command: candidates of the fixed frequency ranked by their spur-free bands.
#include "mixchart/plan_command.h"

#include <CLI/CLI.hpp>
#include <cstdint>

#include "console/batch/number_option.h"
#include "console/batch/table.h"
#include "console/model/checked_math.h"
#include "mixchart/frequency_plan.h"

namespace mixchart {
namespace {

using console::batch::Cell;
using console::batch::Field;
using console::batch::readNumber;
using console::batch::refuseValue;

// Turns the text of --fixed into a range, has the mixer's checks run on its first candidate alone,
// then ranks the candidates and writes the ranked rows as a table. checkCandidates has to run
// first, because the band checks are given WHICH=A and not the whole range. The fields that those
// checks return are then echoed with the range in place of the single frequency.
constexpr const char* kFixedForm = "must be WHICH=A:B:STEP with WHICH out, lo or in";

struct CandidateRange {
  std::string which;  // out, lo, in
  // Kept as typed, so that the mixer's checks get the user's own text and not a float printed
  // back.
  std::string firstText;
  float first = 0;
  float last = 0;
  float step = 0;
};

CandidateRange checkCandidates(const std::string& text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos || !fixedFrequencyNamed(text.substr(0, equals)))
    refuseValue("--fixed", text, kFixedForm);
  const std::string numbers = text.substr(equals + 1);
  const std::size_t colon1 = numbers.find(':');
  // Without a first colon npos is carried over, since npos + 1 would wrap round to 0.
  const std::size_t colon2 = colon1 == std::string::npos ? colon1 : numbers.find(':', colon1 + 1);
  // Exactly two colons pass: lo=10:20:5 is read as 10, 20 and 5, while lo=10:20 and lo=10:20:5:1
  // are refused.
  if (colon2 == std::string::npos || numbers.find(':', colon2 + 1) != std::string::npos)
    refuseValue("--fixed", text, kFixedForm);
  CandidateRange range;
  range.which = text.substr(0, equals);
  range.firstText = numbers.substr(0, colon1);
  range.first = readNumber("--fixed", numbers.substr(0, colon1));
  range.last = readNumber("--fixed", numbers.substr(colon1 + 1, colon2 - colon1 - 1));
  range.step = readNumber("--fixed", numbers.substr(colon2 + 1));
  // Written as a negation so that a NaN would be refused too, along with 0 and negative steps.
  if (!(range.step > 0)) refuseValue("--fixed", text, "must have a STEP above 0");
  // B equal to A passes and leaves a range of one value.
  if (range.last < range.first) refuseValue("--fixed", text, "must not have B below A");
  return range;
}

// The echoed fixed frequency: the candidates' range in place of one frequency.
void echoCandidates(std::vector<Field>& fields, const CandidateRange& range) {
  for (auto field = fields.begin(); field != fields.end(); ++field) {
    if (field->first != "fixed_freq") continue;
    field = fields.erase(field);
    // The three range fields land where fixed_freq stood. The insert can move the vector's storage
    // and leave the iterator invalid, so the function returns at once and does not loop on.
    fields.insert(
        field, {{"fixed_from", range.first}, {"fixed_to", range.last}, {"fixed_step", range.step}});
    return;
  }
}

}  // namespace

CLI::App* addPlanCommand(CLI::App& app, PlanOptions& options) {
  CLI::App* command = app.add_subcommand(
      "plan", "candidates of the fixed frequency ranked by the spur-free part of the band");
  addBandOptions(*command, options.band);
  // addBandOptions has to come first: CLI11 throws when it is asked for an option it does not
  // know. Only the help changes here; the text still ends up in options.band.mixer.fixed.
  command->get_option("--fixed")
      ->description("the candidates of the fixed frequency: out, lo or in, A to B in steps")
      ->type_name("WHICH=A:B:STEP");
  return command;
}

void runPlan(const PlanOptions& options, console::batch::Output& output) {
  const CandidateRange range = checkCandidates(options.band.mixer.fixed);
  // The mixer's checks see the first candidate as the fixed frequency.
  BandOptions band = options.band;
  band.mixer.fixed = range.which + "=" + range.firstText;
  BandInputs inputs = checkBandOptions(band);
  echoCandidates(inputs.mixer.fields, range);
  const std::vector<double> candidates =
      planCandidates(range.first, range.last, range.step, kMostPlanCandidates);
  // Exactly kMostPlanCandidates is still accepted; a longer list is refused before any ranking is
  // done.
  if (candidates.size() > kMostPlanCandidates) {
    refuseValue("--fixed", options.band.mixer.fixed,
                "makes more than " + std::to_string(kMostPlanCandidates) + " candidates");
  }
  const std::vector<PlanRow> rows = rankPlans(inputs.question, candidates);
  using console::batch::kDoubleColumnWidth;
  console::batch::Table table(
      output, options.band.mixer.format, "mixchart", "plan", inputs.mixer.fields,
      {"fixed", "free_fraction", "worst_level_dbc", "lowest_order", "intruders"},
      std::vector<std::size_t>{kDoubleColumnWidth, kDoubleColumnWidth, kDoubleColumnWidth, 0, 0});
  for (const PlanRow& row : rows) {
    table.row({row.fixedFreq, row.freeFraction, optionalCell(row.worstLevel),
               optionalCell(row.lowestOrder), static_cast<std::int64_t>(row.intruders)});
  }
  table.finish();
}

}  // namespace mixchart
