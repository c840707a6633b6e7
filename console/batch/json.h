// The JSON value of the batch commands: nlohmann's basic_json with float numbers, which it prints
// in the shortest form that reads back to the same float (a double would print 0.1f as
// 0.10000000149011612), and with members kept in the order they are added.
//
// The analyses compute in double: a double is held as a tagged binary value (jsonDouble) and
// written by jsonText as the shortest text that reads back to the same double, so that floats
// and doubles each keep their own form in one document.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace console::batch {

using JsonValue = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                       std::int64_t, std::uint64_t, float>;

// A double as a JSON value: written as a number by jsonText (null when it is not finite).
JsonValue jsonDouble(double value);

// The compact text of a value, as dump() writes it but with every jsonDouble as its number.
std::string jsonText(const JsonValue& value);

}  // namespace console::batch
