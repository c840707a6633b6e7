// The JSON value of the batch commands: nlohmann's basic_json with float numbers, which it prints
// in the shortest form that reads back to the same float (a double would print 0.1f as
// 0.10000000149011612), and with members kept in the order they are added.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace console::batch {

using JsonValue = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                       std::int64_t, std::uint64_t, float>;

}  // namespace console::batch
