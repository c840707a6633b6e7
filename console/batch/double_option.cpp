#include "console/batch/double_option.h"

#include <CLI/CLI.hpp>

#include "console/batch/number_option.h"

namespace console::batch {

namespace {

template <class Store>
CLI::Option* doubleOption(CLI::App& command, const std::string& name, Store store,
                          const std::string& description) {
  return command
      .add_option_function<std::string>(
          name, [store, name](const std::string& text) { store(readPreciseNumber(name, text)); },
          description)
      ->type_name("NUMBER")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

}  // namespace

CLI::Option* addDouble(CLI::App& command, const std::string& name, double& target,
                       const std::string& description) {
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
