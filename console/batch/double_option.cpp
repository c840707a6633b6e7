/*
 * Turns option text into a finite double in one rounding. The text is first normalised to what
 * from_chars accepts (prefix expanded, blanks and plus removed, E as exponent letter), then read,
 * and refuseValue throws for whatever fails. The options run this while CLI11 parses and write
 * straight into the caller's variable.
 */
#include "console/batch/double_option.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <system_error>

#include "console/batch/number_option.h"

namespace console::batch {

double readDouble(std::string_view option, std::string_view text) {
  std::string number = withPrefixExpanded(text);
  const std::size_t first = number.find_first_not_of(" \t");
  if (first == std::string::npos) refuseValue(option, text, "is empty");
  number.erase(0, first);
  // Trailing blanks have to go, since from_chars would stop at them and the stop != end test below
  // would refuse the number.
  number.erase(number.find_last_not_of(" \t") + 1);
  // from_chars takes no leading plus, and E for the exponent only.
  if (number.front() == '+') number.erase(0, 1);
  // "1D3" becomes "1E3" here.
  for (char& c : number) {
    if (c == 'D' || c == 'd') c = 'E';
  }
  double value = 0;
  const char* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, value);
  // from_chars also reads "inf" and "nan", which are not numbers of a loop.
  const bool digits = number.find_first_of("0123456789") != std::string::npos;
  // This comes before the general test so that "1E400" is reported as out of range and not as
  // malformed.
  if (error == std::errc::result_out_of_range)
    refuseValue(option, text, "is beyond the double range");
  // stop != end refuses trailing text such as "5x"; isfinite also catches "nan(1)", which does
  // contain a digit.
  if (error != std::errc{} || stop != end || !digits || !std::isfinite(value)) {
    refuseValue(option, text, "is not a number");
  }
  return value;
}

namespace {

template <class Store>
CLI::Option* doubleOption(CLI::App& command, const std::string& name, Store store,
                          const std::string& description) {
  return command
      .add_option_function<std::string>(
          name, [store, name](const std::string& text) { store(readDouble(name, text)); },
          description)
      ->type_name("NUMBER")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

}  // namespace

CLI::Option* addDouble(CLI::App& command, const std::string& name, double& target,
                       const std::string& description) {
  // The callback holds target by reference, so target must outlive the parsing of the command
  // line.
  return doubleOption(
             command, name, [&target](double value) { target = value; }, description)
      ->required();
}

CLI::Option* addOptionalDouble(CLI::App& command, const std::string& name,
                               std::optional<double>& target, const std::string& description) {
  return doubleOption(
      command, name, [&target](double value) { target = value; }, description);
}

}  // namespace console::batch
