/*
 * Refuses out-of-range option values by throwing BadInput and returns silently when a value
 * passes. The float and double versions apply the same tests, each writing its value in its own
 * precision.
 */
#include "console/batch/checks.h"

#include <string>

#include "console/batch/run_command.h"
#include "console/model/shortest.h"

namespace console::batch {

void requirePositive(std::string_view option, float value) {
  // The test is negated because comparisons with NaN are false: written as value <= 0 it would let
  // NaN through.
  if (!(value > 0)) {
    throw BadInput{std::string(option) + ": " + shortest(value) + " is not above 0"};
  }
}

void requireBetween(std::string_view option, float value, float low, float high) {
  if (!(value > low && value < high)) {
    throw BadInput{std::string(option) + ": " + shortest(value) + " is not between " +
                   shortest(low) + " and " + shortest(high) + " (both excluded)"};
  }
}

void requirePositiveDouble(std::string_view option, double value) {
  if (!(value > 0)) {
    throw BadInput{std::string(option) + ": " + shortest(value) + " is not above 0"};
  }
}

void requireBetweenDouble(std::string_view option, double value, double low, double high) {
  // Both limits are refused: between 0 and 90, 90 fails and 89.9 passes.
  if (!(value > low && value < high)) {
    throw BadInput{std::string(option) + ": " + shortest(value) + " is not between " +
                   shortest(low) + " and " + shortest(high) + " (both excluded)"};
  }
}

}  // namespace console::batch
