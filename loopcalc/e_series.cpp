#include "loopcalc/e_series.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace loopcalc {
namespace {

constexpr std::array<int, 24> kE24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                   33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};

constexpr std::array<std::string_view, 5> kNames{"E6", "E12", "E24", "E48", "E96"};

// Every step-th value of E24.
std::vector<int> everyOf24(std::size_t step) {
  std::vector<int> digits;
  for (std::size_t i = 0; i < kE24.size(); i += step) digits.push_back(kE24[i]);
  return digits;
}

// 10^(i/count) to three significant figures.
std::vector<int> geometric(int count) {
  std::vector<int> digits;
  for (int i = 0; i < count; ++i) {
    digits.push_back(static_cast<int>(std::lround(100 * std::pow(10.0, double(i) / count))));
  }
  return digits;
}

// digits × 10^exponent as the nearest double to that decimal.
double decimal(int digits, int exponent) {
  const std::string text = std::to_string(digits) + "e" + std::to_string(exponent);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::optional<ESeries> seriesNamed(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<ESeries>(i);
  }
  return std::nullopt;
}

std::string_view seriesName(ESeries series) {
  return kNames[static_cast<std::size_t>(series)];
}

std::vector<int> seriesDigits(ESeries series) {
  switch (series) {
    case ESeries::E6:
      return everyOf24(4);
    case ESeries::E12:
      return everyOf24(2);
    case ESeries::E24:
      return everyOf24(1);
    case ESeries::E48:
      return geometric(48);
    case ESeries::E96:
      return geometric(96);
  }
  return {};
}

double roundToSeries(double value, ESeries series) {
  std::vector<int> digits = seriesDigits(series);
  const int places = digits.front() >= 100 ? 3 : 2;
  const int top = places == 3 ? 1000 : 100;
  digits.push_back(top);  // the first value of the next decade
  // The decade: value = mantissa × 10^decade with the mantissa's digits from 10^(places-1).
  int decade = static_cast<int>(std::floor(std::log10(value)));
  // Powers of ten above 1 are exact doubles: divide or multiply by one.
  const auto scaled = [&](int d) {
    const int exponent = d - places + 1;
    return exponent >= 0 ? value / std::pow(10.0, exponent) : value * std::pow(10.0, -exponent);
  };
  while (scaled(decade) >= top) ++decade;
  while (scaled(decade) < top / 10) --decade;
  const double mantissa = scaled(decade);
  // Between the neighbours below and above it, the upper one from their geometric mean on.
  std::size_t above = 1;
  while (digits[above] <= mantissa) ++above;
  const double low = digits[above - 1], high = digits[above];
  const int chosen = mantissa * mantissa >= low * high ? digits[above] : digits[above - 1];
  return decimal(chosen, decade - places + 1);
}

}  // namespace loopcalc
