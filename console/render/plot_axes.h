// Axes of the renderers' plots: ticks of a logarithmic frequency axis (decades and the 2 and 5
// between them) with engineering labels, and round steps for a linear axis.
#pragma once

#include <string>
#include <vector>

namespace console::render {

struct Tick {
  double value;
  bool major;         // a decade on a logarithmic axis, a labelled step on a linear one
  std::string label;  // empty: unlabelled
};

// The decades from the one at or below low to the one at or above high (at least one decade
// apart), with the 2 and 5 of each as minor ticks. Decades are labelled; when there are three of
// them or fewer, the 2s and 5s are labelled too.
struct LogAxis {
  double low;
  double high;
  std::vector<Tick> ticks;
};
LogAxis logAxis(double low, double high);

// 1, 10, 100, 1k, 2k, 10k, 1M, 500m, 20u: the value with an engineering prefix.
std::string engineeringLabel(double value);

// A linear axis from a round multiple of a 1-2-5 step at or below low to one at or above high,
// with about `divisions` steps, each step a tick. `steps`, when not empty, are the only steps
// allowed (the phase takes 15, 30, 45, 90 degrees, say).
struct LinearAxis {
  double low;
  double high;
  std::vector<Tick> ticks;
};
LinearAxis linearAxis(double low, double high, int divisions,
                      const std::vector<double>& steps = {});

}  // namespace console::render
