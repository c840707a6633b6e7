// Numbers of double precision on a batch command line, for the analyses that compute in double:
// a decimal with an optional exponent (E or D, any case) or an SI prefix ("4.7n", "10k").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace console::batch {

// One finite double. BadInput naming the option when the text is empty, is not a number, or is
// beyond the double range.
double readDouble(std::string_view option, std::string_view text);

// A required option that takes one double into target; the last one given counts.
CLI::Option* addDouble(CLI::App& command, const std::string& name, double& target,
                       const std::string& description);

// The same for an option that may be left out: target stays empty then.
CLI::Option* addOptionalDouble(CLI::App& command, const std::string& name,
                               std::optional<double>& target, const std::string& description);

}  // namespace console::batch
