// Range checks of the batch commands' values: each refuses with BadInput naming the option, the
// value (as its shortest text) and the rule.
#pragma once

#include <string_view>

namespace console::batch {

// value > 0.
void requirePositive(std::string_view option, float value);

// low < value < high.
void requireBetween(std::string_view option, float value, float low, float high);

}  // namespace console::batch
