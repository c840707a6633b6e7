// The shared options of the batch commands and their checks.
#include "mixchart/command_inputs.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdint>

#include "console/batch/number_option.h"
#include "console/model/shortest.h"
#include "mixchart/state_setup.h"

namespace mixchart {
namespace {

using console::batch::Field;
using console::batch::readNumber;
using console::batch::refuseValue;

// Turns the parsed options into a filled MixerInputs. addMixerOptions ties a command's options to
// a MixerOptions before the line is parsed; checkMixerOptions reads it afterwards and takes one
// MixerInputs through the checks of type, fixed frequency, orders and delta. Each check writes the
// state and then appends its echo, so the order of the checks is also the order of the echoed
// fields. A refused value leaves through the exception of refuseValue, and the code after a check
// relies on that.
struct FixedName {
  std::string_view name;
  FixedFrequency which;
};
constexpr FixedName kFixedNames[] = {
    {"out", FixedFrequency::Output}, {"lo", FixedFrequency::Lo}, {"in", FixedFrequency::Input}};

// Both bounds are included. A NaN fails the comparisons and so does not count as whole.
bool isWhole(float value, float low, float high) {
  return value >= low && value <= high && std::floor(value) == value;
}

// "lo=10" gives the name "lo" and the number text "10". Without an equals sign the name is the
// whole text, so a bare "lo" would pass the name test; the test for npos is what refuses it.
void checkFixed(const std::string& text, MixerInputs& inputs) {
  const std::size_t equals = text.find('=');
  const std::string name = text.substr(0, equals);
  const std::optional<FixedFrequency> which = fixedFrequencyNamed(name);
  if (equals == std::string::npos || !which)
    refuseValue("--fixed", text, "must be WHICH=FREQ with WHICH out, lo or in");
  setFixedFrequency(inputs.state, *which, readNumber("--fixed", text.substr(equals + 1)));
  inputs.fields.emplace_back("fixed", name);
  inputs.fields.emplace_back("fixed_freq", inputs.state.fixedFreq);
}

}  // namespace

// The match is exact and case-sensitive: "LO" and an empty name give nullopt.
std::optional<FixedFrequency> fixedFrequencyNamed(std::string_view name) {
  for (const FixedName& fixed : kFixedNames) {
    if (name == fixed.name) return fixed.which;
  }
  return std::nullopt;
}

// "2-5" parts into 2 and 5. In "-2-5" the search skips the leading sign, so -2 is read as a number
// and then refused by the range check.
void checkOrders(const std::string& text, MixerInputs& inputs) {
  // The first minus after the first character parts the two numbers.
  const std::size_t dash = text.find('-', 1);
  if (dash == std::string::npos) refuseValue("--orders", text, "must be MIN-MAX");
  const float low = readNumber("--orders", text.substr(0, dash));
  const float high = readNumber("--orders", text.substr(dash + 1));
  // This must come before the casts to int64_t below, which are exact because both values are
  // whole by then.
  if (!isWhole(low, kLowestOrder, kHighestOrder) || !isWhole(high, kLowestOrder, kHighestOrder)) {
    refuseValue("--orders", text,
                "must be whole numbers from " + console::shortest(kLowestOrder) + " to " +
                    console::shortest(kHighestOrder));
  }
  // Equal ends pass: "3-3" asks for a single order.
  if (low > high) refuseValue("--orders", text, "must not have MIN above MAX");
  inputs.state.minOrder = low;
  inputs.state.maxOrder = high;
  inputs.fields.emplace_back("min_order", static_cast<std::int64_t>(low));
  inputs.fields.emplace_back("max_order", static_cast<std::int64_t>(high));
}

void addProductOptions(CLI::App& command, ProductOptions& options) {
  command.add_flag("--screen-products", options.screenProducts,
                   "only the products the screens visit, N and M of opposite signs (default: "
                   "every product, also those whose N and M are both positive)");
  command.add_flag("--all-signs", options.allSigns, "every product: the default, kept for scripts");
}

// allSigns is not consulted, so with both flags given the opposite-sign set wins.
ProductSigns productSigns(const ProductOptions& options) {
  return options.screenProducts ? ProductSigns::Opposite : ProductSigns::All;
}

console::batch::Field productsField(ProductSigns signs) {
  return {"products", std::string(signs == ProductSigns::All ? "all" : "screen")};
}

// CLI11 keeps references to the members of options, which must therefore outlive the parsing. The
// stored withDelta tells checkMixerOptions later whether there is a delta to check.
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
  addProductOptions(command, options.products);
  console::batch::addFormatOption(command, options.format);
}

MixerInputs checkMixerOptions(const MixerOptions& options) {
  MixerInputs inputs;
  // The whole-number test runs first, so 2.5 never reaches setConversionType.
  if (!isWhole(options.type, 1, 5) || !setConversionType(inputs.state, options.type))
    refuseValue("--type", console::batch::cellText(options.type), "must be 1, 2, 3, 4 or 5");
  inputs.fields.emplace_back("type", static_cast<std::int64_t>(options.type));
  checkFixed(options.fixed, inputs);
  checkOrders(options.orders, inputs);
  if (options.withDelta) {
    // Written as a negated comparison so that a NaN is refused along with 0 and negative values.
    if (!(options.delta > 0))
      refuseValue("--delta", console::batch::cellText(options.delta), "must be above 0");
    inputs.state.spurDelta = options.delta;
    inputs.fields.emplace_back("delta", options.delta);
  }
  inputs.signs = productSigns(options.products);
  inputs.fields.push_back(productsField(inputs.signs));
  return inputs;
}

}  // namespace mixchart
