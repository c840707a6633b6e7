// The preferred values of parts: the E6, E12, E24 (IEC 60063), E48 and E96 series, and the
// rounding of a computed value to the nearest value of a series in any decade.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace loopcalc {

enum class ESeries { E6, E12, E24, E48, E96 };

// "E6" ... "E96", or empty for any other name.
std::optional<ESeries> seriesNamed(std::string_view name);
std::string_view seriesName(ESeries series);

// The values of one decade as whole numbers of their significant digits: 10, 15, 22, ... for E6
// (two digits), 100, 102, 105, ... for E96 (three).
std::vector<int> seriesDigits(ESeries series);

// The value of the series nearest to value (> 0) on a logarithmic scale, ties to the larger, in
// value's decade or at the start of the next; the nearest double to its decimal digits.
double roundToSeries(double value, ESeries series);

}  // namespace loopcalc
