// Axis ticks and labels for the plots.
#include "console/render/plot_axes.h"

#include <cmath>
#include <cstdio>

namespace console::render {
namespace {

// Turns a range of values into an axis: round end points and a list of ticks with their labels.
// Both axis builders first settle the ends, then walk from the low one to the high one, formatting
// labels as they go. The logarithmic one works in whole powers of ten, the linear one in multiples
// of a single step.
std::string plainNumber(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}

}  // namespace

std::string engineeringLabel(double value) {
  static constexpr struct {
    double scale;
    const char* prefix;
  } kPrefixes[] = {{1e12, "T"}, {1e9, "G"},  {1e6, "M"},  {1e3, "k"},  {1, ""},
                   {1e-3, "m"}, {1e-6, "u"}, {1e-9, "n"}, {1e-12, "p"}};
  if (value == 0) return "0";
  for (const auto& p : kPrefixes) {
    // The tolerance lets a value a rounding error below 1000 read "1k". The sign stays with the
    // number: -2000 gives "-2k".
    if (std::abs(value) >= p.scale * (1 - 1e-9)) return plainNumber(value / p.scale) + p.prefix;
  }
  return plainNumber(value);
}

LogAxis logAxis(double low, double high) {
  // A frequency stored as a float lies a few parts in 10^7 off its decade: still that decade.
  constexpr double kSlack = 1e-5;
  // Both ends must be positive and finite, since their logarithms become integers.
  int first = static_cast<int>(std::floor(std::log10(low) + kSlack));
  int last = static_cast<int>(std::ceil(std::log10(high) - kSlack));
  if (last <= first) last = first + 1;
  LogAxis axis{std::pow(10.0, first), std::pow(10.0, last), {}};
  // Counts the labelled decades, both ends included: 10 to 1000 has three.
  const bool labelMinor = last - first + 1 <= 3;
  for (int decade = first; decade <= last; ++decade) {
    const double base = std::pow(10.0, decade);
    axis.ticks.push_back({base, true, engineeringLabel(base)});
    if (decade == last) break;
    for (const double m : {2.0, 5.0}) {
      axis.ticks.push_back({m * base, false, labelMinor ? engineeringLabel(m * base) : ""});
    }
  }
  return axis;
}

LinearAxis linearAxis(double low, double high, int divisions, const std::vector<double>& steps) {
  if (!(high > low)) {
    low -= 1;
    high += 1;
  }
  const double rough = (high - low) / divisions;
  double step = 0;
  if (!steps.empty()) {
    // The steps must ascend, as the first one large enough wins: of 15, 30, 45 and 90, a rough
    // step of 40 takes 45.
    step = steps.back();
    for (const double s : steps) {
      if (s >= rough) {
        step = s;
        break;
      }
    }
  }
  // Also reached when the largest given step is still too small. A rough step of 30 gives 50, one
  // of 70 gives 100.
  if (step == 0 || step < rough) {
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    step = 10 * power;
    for (const double m : {1.0, 2.0, 5.0}) {
      if (m * power >= rough) {
        step = m * power;
        break;
      }
    }
  }
  LinearAxis axis{std::floor(low / step) * step, std::ceil(high / step) * step, {}};
  const auto count = static_cast<int>(std::lround((axis.high - axis.low) / step));
  for (int i = 0; i <= count; ++i) {
    const double value = axis.low + i * step;
    // A rounding remainder near zero, or a minus zero, is labelled "0".
    axis.ticks.push_back({value, true, plainNumber(std::abs(value) < step * 1e-9 ? 0 : value)});
  }
  return axis;
}

}  // namespace console::render
