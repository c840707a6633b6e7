// Range checks of the batch commands' values: each refuses with BadInput naming the option, the
// value (as its shortest text) and the rule.
#pragma once

#include <string_view>

namespace console::batch {

// value > 0.
void requirePositive(std::string_view option, float value);

// low < value < high.
void requireBetween(std::string_view option, float value, float low, float high);

// The same for a double, written as its shortest double text.
void requirePositiveDouble(std::string_view option, double value);
void requireBetweenDouble(std::string_view option, double value, double low, double high);

}  // namespace console::batch
