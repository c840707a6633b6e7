// The shared options of the batch commands and their checks.
#include "mixchart/command_inputs.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdint>

#include "console/batch/number_option.h"
#include "mixchart/state_setup.h"

namespace mixchart {
namespace {

using console::batch::Field;
using console::batch::readNumber;
using console::batch::refuseValue;

struct FixedName {
  std::string_view name;
  FixedFrequency which;
};
constexpr FixedName kFixedNames[] = {
    {"out", FixedFrequency::Output}, {"lo", FixedFrequency::Lo}, {"in", FixedFrequency::Input}};

bool isWhole(float value, float low, float high) {
  return value >= low && value <= high && std::floor(value) == value;
}

void checkFixed(const std::string& text, MixerInputs& inputs) {
  const std::size_t equals = text.find('=');
  const std::string name = text.substr(0, equals);
  for (const FixedName& fixed : kFixedNames) {
    if (equals == std::string::npos || name != fixed.name) continue;
    setFixedFrequency(inputs.state, fixed.which, readNumber("--fixed", text.substr(equals + 1)));
    inputs.fields.emplace_back("fixed", name);
    inputs.fields.emplace_back("fixed_freq", inputs.state.fixedFreq);
    return;
  }
  refuseValue("--fixed", text, "must be WHICH=FREQ with WHICH out, lo or in");
}

void checkOrders(const std::string& text, MixerInputs& inputs) {
  // The first minus after the first character parts the two numbers.
  const std::size_t dash = text.find('-', 1);
  if (dash == std::string::npos) refuseValue("--orders", text, "must be MIN-MAX");
  const float low = readNumber("--orders", text.substr(0, dash));
  const float high = readNumber("--orders", text.substr(dash + 1));
  if (!isWhole(low, 2, 20) || !isWhole(high, 2, 20))
    refuseValue("--orders", text, "must be whole numbers from 2 to 20");
  if (low > high) refuseValue("--orders", text, "must not have MIN above MAX");
  inputs.state.minOrder = low;
  inputs.state.maxOrder = high;
  inputs.fields.emplace_back("min_order", static_cast<std::int64_t>(low));
  inputs.fields.emplace_back("max_order", static_cast<std::int64_t>(high));
}

}  // namespace

std::optional<FixedFrequency> fixedNamed(std::string_view name) {
  for (const FixedName& fixed : kFixedNames) {
    if (name == fixed.name) return fixed.which;
  }
  return std::nullopt;
}

void addMixerOptions(CLI::App& command, MixerOptions& options, bool withDelta) {
  options.withDelta = withDelta;
  console::batch::addNumber(command, "--type", options.type,
                            "conversion type 1 to 5, as in the main menu");
  command.add_option("--fixed", options.fixed, "the fixed frequency: out, lo or in, and its value")
      ->type_name("WHICH=FREQ")
      ->required();
  command.add_option("--orders", options.orders, "the order range |N|+|M|, whole numbers 2 to 20")
      ->type_name("MIN-MAX")
      ->required();
  if (withDelta) {
    console::batch::addNumber(command, "--delta", options.delta,
                              "the largest offset from the variable frequency, above 0");
  }
  command.add_flag("--all-signs", options.allSigns,
                   "also the products whose N and M are both positive (the fuller analysis)");
  console::batch::addFormatOption(command, options.format);
}

MixerInputs checkMixerOptions(const MixerOptions& options) {
  MixerInputs inputs;
  if (!isWhole(options.type, 1, 5) || !setConversionType(inputs.state, options.type))
    refuseValue("--type", console::batch::cellText(options.type), "must be 1, 2, 3, 4 or 5");
  inputs.fields.emplace_back("type", static_cast<std::int64_t>(options.type));
  checkFixed(options.fixed, inputs);
  checkOrders(options.orders, inputs);
  if (options.withDelta) {
    if (!(options.delta > 0))
      refuseValue("--delta", console::batch::cellText(options.delta), "must be above 0");
    inputs.state.spurDelta = options.delta;
    inputs.fields.emplace_back("delta", options.delta);
  }
  inputs.signs = options.allSigns ? ProductSigns::All : ProductSigns::Opposite;
  inputs.fields.emplace_back("all_signs", options.allSigns);
  return inputs;
}

}  // namespace mixchart
