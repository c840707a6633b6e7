// Numbers on a batch command line, read by the console's own line parser: "1E6", "1D3", "&H10"
// and ".5" read as they do on the screen, and a decimal may end in an SI prefix ("4.7n", "10k").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace console::batch {

// Throws the BadInput of a refused value: "OPTION: 'TEXT' WHY", the text shown printable.
[[noreturn]] void refuseValue(std::string_view option, std::string_view text, std::string_view why);

// A decimal number without exponent that ends in one SI prefix (f p n u µ m k M G T, case as
// written) with the prefix replaced by its exponent: "4.7n" is "4.7E-9", "10k" is "10E3". Any
// other text (an exponent, &H or &O, no digits) comes back as it is.
std::string withPrefixExpanded(std::string_view text);

// One number, an SI prefix allowed (withPrefixExpanded). BadInput naming the option when the text
// is empty or not a number, or when the number is beyond the float range.
float readNumber(std::string_view option, std::string_view text);

// count numbers separated by commas ("1E-3,2E-3,4E-4"); every field must hold a number.
std::vector<float> readNumbers(std::string_view option, std::string_view text, std::size_t count);

// The same texts as readNumber, with the value to double precision: a decimal number as the
// nearest double to its digits, any other form (&H10, say) as the float readNumber gives.
double readPreciseNumber(std::string_view option, std::string_view text);

// A number typed once and read both ways: as the screens store it and to double precision.
struct TypedNumber {
  float single = 0;
  double precise = 0;
};

// An option that may be left out, read both ways into target when the line is parsed.
CLI::Option* addTypedNumber(CLI::App& command, const std::string& name,
                            std::optional<TypedNumber>& target, const std::string& description);

// A required option that takes one number into target when the command line is parsed.
CLI::Option* addNumber(CLI::App& command, const std::string& name, float& target,
                       const std::string& description);

// The same for an option that may be left out: target stays empty then.
CLI::Option* addOptionalNumber(CLI::App& command, const std::string& name,
                               std::optional<float>& target, const std::string& description);

// Options for the analyses that compute in double: one number read by readPreciseNumber into
// target, required; the last one given counts.
CLI::Option* addDouble(CLI::App& command, const std::string& name, double& target,
                       const std::string& description);

// The same for an option that may be left out: target stays empty then.
CLI::Option* addOptionalDouble(CLI::App& command, const std::string& name,
                               std::optional<double>& target, const std::string& description);

}  // namespace console::batch
