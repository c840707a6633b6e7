/*
 * Reads the numbers of batch options through the console's own line parser, after rewriting an SI
 * prefix as an exponent. readNumber gives the float; readTypedNumber adds a double read from the
 * same digits, so that an analysis in double does not inherit the float's rounding. The add
 * functions register callbacks that read the text during parsing and store the result in the
 * caller's target, and a refusal leaves as BadInput.
 */
#include "console/batch/number_option.h"

#include <CLI/CLI.hpp>
#include <array>
#include <charconv>
#include <variant>

#include "console/batch/run_command.h"
#include "console/model/line_parser.h"
#include "console/model/printable_argument.h"

namespace console::batch {

// Throws and so does not return; the callers rely on that and go on as if the value were good.
void refuseValue(std::string_view option, std::string_view text, std::string_view why) {
  throw BadInput{std::string(option) + ": '" + printableArgument(text) + "' " + std::string(why)};
}

namespace {

// The power of ten is kept as text, so expanding a prefix joins strings without arithmetic and the
// number is rounded only when it is read.
struct Prefix {
  std::string_view symbol;
  std::string_view exponent;
};

// The SI prefixes a number may end in, case as written: m milli, M mega; u and µ micro.
constexpr std::array<Prefix, 10> kPrefixes{{{"f", "E-15"},
                                            {"p", "E-12"},
                                            {"n", "E-9"},
                                            {"u", "E-6"},
                                            {"\xc2\xb5", "E-6"},
                                            {"m", "E-3"},
                                            {"k", "E3"},
                                            {"M", "E6"},
                                            {"G", "E9"},
                                            {"T", "E12"}}};

// A sign, digits and at most one point, with a digit somewhere: a decimal without exponent.
bool isPlainDecimal(std::string_view text) {
  // At most one sign is dropped; a second one fails in the loop as a character that is neither
  // digit nor point.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  bool digit = false;
  bool point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Without this, "." or a lone sign would count as a number.
  return digit;
}

}  // namespace

// Rewrites "-2.5k" as "-2.5E3". Text without a prefix comes back unchanged, with its outer blanks,
// so callers that need it trimmed must do that themselves.
std::string withPrefixExpanded(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  const std::size_t last = text.find_last_not_of(" \t");
  if (first == std::string_view::npos) return std::string(text);
  const std::string_view number = text.substr(first, last - first + 1);
  for (const Prefix& prefix : kPrefixes) {
    if (!number.ends_with(prefix.symbol)) continue;
    const std::string_view mantissa = number.substr(0, number.size() - prefix.symbol.size());
    // The mantissa must be a plain decimal, so "1E3k" is not expanded to two exponents, and the
    // last f of "&Hff" is not taken for femto, since "&Hf" is no decimal.
    if (isPlainDecimal(mantissa)) return std::string(mantissa) + std::string(prefix.exponent);
  }
  return std::string(text);
}

float readNumber(std::string_view option, std::string_view text) {
  // The parser reads an empty field as 0, as the screens do; an option must say its number.
  if (text.find_first_not_of(" \t") == std::string_view::npos)
    refuseValue(option, text, "is empty");
  static constexpr std::array<ValueKind, 1> kOneReal{ValueKind::Real};
  // One Real is asked for, so an accepted result holds its float at the front of values.
  const ParseResult result = parseLine(withPrefixExpanded(text), kOneReal);
  if (result.status == ParseStatus::Overflow)
    refuseValue(option, text, "is beyond the float range");
  if (result.status != ParseStatus::Accepted) refuseValue(option, text, "is not a number");
  return std::get<float>(result.values.front());
}

namespace {

// The text read once by readNumber and, a decimal, again to the nearest double to its digits.
TypedNumber readTypedNumber(std::string_view option, std::string_view text) {
  // Reading the float first settles what is refused: text that the parser rejects or finds too
  // large for a float throws here, even where a double could hold it. It also rules out blank
  // text, which the trimming below depends on.
  const float single = readNumber(option, text);
  const std::string expanded = withPrefixExpanded(text);
  std::string digits(expanded.substr(expanded.find_first_not_of(" \t")));
  digits.erase(digits.find_last_not_of(" \t") + 1);
  if (digits.starts_with('+')) digits.erase(0, 1);
  // from_chars knows only E as the exponent letter, so "1D3" is read as "1E3".
  for (char& c : digits) {
    if (c == 'D' || c == 'd') c = 'E';
  }
  double precise = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), precise);
  // For "0.1" this returns 0.1f together with the double nearest 0.1; widening the float would
  // give 0.10000000149011612 instead.
  if (error == std::errc{} && end == digits.data() + digits.size()) return {single, precise};
  // Text that the parser accepts but from_chars does not read to its end gets the float's value in
  // both members.
  return {single, single};
}

}  // namespace

double readPreciseNumber(std::string_view option, std::string_view text) {
  return readTypedNumber(option, text).precise;
}

// Splits the text at its commas into exactly count fields. A wrong number of fields or a blank one
// is refused with the whole text quoted, a malformed number with just its own field.
std::vector<float> readNumbers(std::string_view option, std::string_view text, std::size_t count) {
  std::vector<float> numbers;
  std::string_view rest = text;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t comma = rest.find(',');
    const bool last = i + 1 == count;
    const std::string_view field = rest.substr(0, comma);
    // A comma must follow each field but the last. With count 3, "1,2" fails at the second field,
    // which lacks its comma, and "1,2,3,4" at the third, which still has one.
    if (last != (comma == std::string_view::npos) ||
        field.find_first_not_of(" \t") == std::string_view::npos) {
      refuseValue(option, text,
                  "must be " + std::to_string(count) + " numbers separated by commas");
    }
    numbers.push_back(readNumber(option, field));
    if (!last) rest.remove_prefix(comma + 1);
  }
  return numbers;
}

namespace {

// An option whose text is read by read and handed to store; the last one given counts.
template <auto read, class Store>
CLI::Option* numberOption(CLI::App& command, const std::string& name, Store store,
                          const std::string& description) {
  // The callback runs later, during parsing, so it keeps its own copies of name and store.
  return command
      .add_option_function<std::string>(
          name, [store, name](const std::string& text) { store(read(name, text)); }, description)
      ->type_name("NUMBER")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

}  // namespace

CLI::Option* addTypedNumber(CLI::App& command, const std::string& name,
                            std::optional<TypedNumber>& target, const std::string& description) {
  // The callback refers to target, which must therefore still exist when the command line is
  // parsed; if the option is not given, target is left as it was.
  return numberOption<readTypedNumber>(
      command, name, [&target](TypedNumber value) { target = value; }, description);
}

CLI::Option* addNumber(CLI::App& command, const std::string& name, float& target,
                       const std::string& description) {
  return numberOption<readNumber>(
             command, name, [&target](float value) { target = value; }, description)
      ->required();
}

CLI::Option* addOptionalNumber(CLI::App& command, const std::string& name,
                               std::optional<float>& target, const std::string& description) {
  return numberOption<readNumber>(
      command, name, [&target](float value) { target = value; }, description);
}

CLI::Option* addDouble(CLI::App& command, const std::string& name, double& target,
                       const std::string& description) {
  // Going through readPreciseNumber, the option takes the same spellings and has the same limits
  // as a float option but stores the double.
  return numberOption<readPreciseNumber>(
             command, name, [&target](double value) { target = value; }, description)
      ->required();
}

CLI::Option* addOptionalDouble(CLI::App& command, const std::string& name,
                               std::optional<double>& target, const std::string& description) {
  return numberOption<readPreciseNumber>(
      command, name, [&target](double value) { target = value; }, description);
}

}  // namespace console::batch
