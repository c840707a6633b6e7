// Options of double precision on a batch command line, for the analyses that compute in double:
// the texts readNumber takes, read by readPreciseNumber (a decimal as the nearest double).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace console::batch {

// A required option that takes one double into target; the last one given counts.
CLI::Option* addDouble(CLI::App& command, const std::string& name, double& target,
                       const std::string& description);

// The same for an option that may be left out: target stays empty then.
CLI::Option* addOptionalDouble(CLI::App& command, const std::string& name,
                               std::optional<double>& target, const std::string& description);

}  // namespace console::batch
