// A plot of named curves over one panel as plain values, for the picture module to draw: a
// logarithmic or linear x axis, a linear or logarithmic y axis, a shaded x range, a horizontal
// reference line and a marked x position, each with its text, and a title, the inputs and a result
// line at the top.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/render/picture.h"

namespace console::render {

struct Curve {
  std::string name;
  std::vector<double> x;
  std::vector<double> y;  // a value that is not finite leaves a gap
};

struct Axis {
  std::string title;
  bool logarithmic = false;
};

// A range of x shaded behind the curves, or a single x marked by a line, with a label.
struct XMark {
  double from = 0;
  double to = 0;  // equal to from: a line
  std::string label;
};

struct HorizontalLine {
  double y = 0;
  std::string label;
};

struct CurvePlot {
  std::string title;
  std::string inputs;  // one line under it
  std::string result;  // a second line: the plot's answer
  Axis x;
  Axis y;
  std::vector<Curve> curves;
  std::optional<XMark> mark;
  std::optional<HorizontalLine> line;
  // The y range shown, when set: a logarithmic y axis needs a floor above zero.
  std::optional<double> yLow;
  std::optional<double> yHigh;
};

inline constexpr double kCurvePlotAspect = 1600.0 / 1000.0;
inline constexpr PictureSize kDefaultCurvePlotSize{1600, 1000};

}  // namespace console::render
