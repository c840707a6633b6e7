// Describing a curve plot on a 1600 by 1000 grid scaled to the box: three lines of text at the
// top, the panel, the x labels and title below it, the legend in the panel's upper right corner.
#include "console/render/curve_drawing.h"

#include <algorithm>
#include <cmath>

#include "console/model/chart_palette.h"
#include "console/render/plot_axes.h"

namespace console::render {
namespace {

constexpr Rgb kShade{225, 238, 250};
constexpr Rgb kMarkColour{200, 40, 40};
constexpr Rgb kLineColour{90, 90, 90};
// Edges of the panel in grid units, on the 1600 by 1000 grid the whole plot is laid out in. Page
// turns them into page units, so nothing here depends on the output size.
constexpr double kLeft = 180, kTop = 170, kRight = 1560, kBottom = 880;

struct Scale {
  bool logarithmic;
  double low, high;
  std::vector<Tick> ticks;
  // Gives 0 at the low end and 1 at the high end, without holding values outside to that range. On
  // a logarithmic axis from 1 to 1000 the value 10 lies at 1/3. There v and both ends must be
  // above zero.
  double fraction(double v) const {
    if (logarithmic) return std::log10(v / low) / std::log10(high / low);
    return (v - low) / (high - low);
  }
};

// The ends come back from the axis helper along with the ticks, so grid lines and curves are
// placed by the same range, not by the raw one passed in. The divisions count only for a linear
// axis.
Scale makeScale(bool logarithmic, double low, double high, int divisions) {
  if (logarithmic) {
    const LogAxis axis = logAxis(low, high);
    return {true, axis.low, axis.high, axis.ticks};
  }
  const LinearAxis axis = linearAxis(low, high, divisions);
  return {false, axis.low, axis.high, axis.ticks};
}

Anchor anchorOf(double align) {
  return align <= 0 ? Anchor::Start : align >= 1 ? Anchor::End : Anchor::Middle;
}

// Two steps lead to the page: gx and gy take a data value to grid units, px and py take grid units
// to page units. The methods are const yet append to the drawing, because it is held by reference.
struct Page {
  Drawing& drawing;
  PictureBox box;
  double u;
  Scale x, y;
  double px(double gx) const { return box.x + gx * u; }
  double py(double gy) const { return box.y + gy * u; }
  PagePoint at(double gx, double gy) const { return {px(gx), py(gy)}; }
  double gx(double v) const { return kLeft + (kRight - kLeft) * x.fraction(v); }
  // Subtracted from the bottom because page y grows downwards: fraction 0 gives 880, 0.5 gives 525
  // and 1 gives 170.
  double gy(double v) const { return kBottom - (kBottom - kTop) * y.fraction(v); }
  PageRect panel() const {
    return {px(kLeft), py(kTop), (kRight - kLeft) * u, (kBottom - kTop) * u};
  }

  // The clip is an index from Drawing::addClip, and -1 leaves the item unclipped.
  void add(ItemRole role, Rgb colour, decltype(Item::shape) shape, int clip = -1) const {
    drawing.items.push_back({role, colour, clip, std::move(shape)});
  }

  // A text longer than the page is made smaller until it fits. `align` 0 starts the text at x,
  // 0.5 centres it there, 1 ends it there.
  void text(double atX, double atY, const std::string& s, double size, double align, Rgb colour,
            ItemRole role = ItemRole::Text) const {
    double em = size * u;
    const double advance = textAdvance(s, em);
    // The advance grows in proportion to the size, so one scaling is enough: a text twice the
    // limit is written at half its size. The limit of 1560 leaves 20 units at either side of a
    // text centred at 800.
    if (advance > 1560 * u) em *= 1560 * u / advance;
    add(role, colour, Text{at(atX, atY), s, em, anchorOf(align)});
  }

  void line(double x1, double y1, double x2, double y2, double width, Rgb colour, ItemRole role,
            double dash = 0) const {
    Stroke stroke;
    stroke.points = {at(x1, y1), at(x2, y2)};
    stroke.width = width * u;
    if (dash > 0) stroke.dashes = {dash * u, dash * u};
    add(role, colour, std::move(stroke));
  }
};

// Zero and negative values have no place on a logarithmic axis. The range search and the curves
// both use this test.
bool shown(const Axis& axis, double v) {
  return std::isfinite(v) && (!axis.logarithmic || v > 0);
}

// The curve's runs of shown points, each one stroke, clipped to the panel.
void drawCurve(const Page& p, const Curve& curve, Rgb colour, const CurvePlot& plot) {
  const int clip = p.drawing.addClip(p.panel());
  Stroke run;
  run.width = 3 * p.u;
  run.roundJoins = true;
  const auto finish = [&] {
    // A lone point between two gaps makes no line and is dropped. The run is copied into the
    // drawing, so its width and joins remain for the next one.
    if (run.points.size() >= 2) p.add(ItemRole::Curve, colour, run, clip);
    run.points.clear();
  };
  // Far outside the panel a value is held at its edge, so that the outputs get sane coordinates.
  const auto clampY = [](double gy) { return std::clamp(gy, kTop - 500, kBottom + 500); };
  for (std::size_t i = 0; i < curve.x.size(); ++i) {
    const double vx = curve.x[i];
    double vy = curve.y[i];
    // On a logarithmic y axis a value of zero or less is put a decade below the axis, so the curve
    // runs out through the bottom of the panel instead of breaking. With an axis from 1 to 1000 it
    // lands near grid y 1117, below the edge at 880, and the clip cuts it there. Values that are
    // not finite still leave a gap.
    if (plot.y.logarithmic && std::isfinite(vy) && vy <= 0) vy = p.y.low / 10;
    if (!shown(plot.x, vx) || !shown(plot.y, vy)) {
      finish();
      continue;
    }
    run.points.push_back(p.at(p.gx(vx), clampY(p.gy(vy))));
  }
  // The last run ends with the data, not at a gap, so it has to be written here.
  finish();
}

void drawFrame(const Page& p, const CurvePlot& plot) {
  for (const Tick& t : p.x.ticks) {
    const double gx = p.gx(t.value);
    p.line(gx, kTop, gx, kBottom, t.major ? 1.5 : 1,
           t.major ? chart_palette::kGrid : chart_palette::kMinorGrid, ItemRole::Grid);
    if (!t.label.empty()) {
      p.text(gx, kBottom + 30, t.label, 20, 0.5, chart_palette::kText, ItemRole::Scale);
    }
  }
  for (const Tick& t : p.y.ticks) {
    const double gy = p.gy(t.value);
    p.line(kLeft, gy, kRight, gy, t.major ? 1.5 : 1,
           t.major ? chart_palette::kGrid : chart_palette::kMinorGrid, ItemRole::Grid);
    if (!t.label.empty()) {
      p.text(kLeft - 12, gy + 7, t.label, 20, 1, chart_palette::kText, ItemRole::Scale);
    }
  }
  // Drawn after the grid so that it covers the ends of the grid lines.
  Stroke frame;
  frame.points = {p.at(kLeft, kTop), p.at(kRight, kTop), p.at(kRight, kBottom),
                  p.at(kLeft, kBottom)};
  frame.width = 2 * p.u;
  frame.closed = true;
  p.add(ItemRole::Frame, chart_palette::kFrame, std::move(frame));
  // Built directly because text() has no parameter for the -90, so this title is not shrunk to fit
  // either.
  p.add(ItemRole::Scale, chart_palette::kText,
        Text{p.at(50, (kTop + kBottom) / 2), plot.y.title, 22 * p.u, Anchor::Middle, -90});
  p.text((kLeft + kRight) / 2, 960, plot.x.title, 22, 0.5, chart_palette::kText, ItemRole::Scale);
}

void drawLegend(const Page& p, const CurvePlot& plot) {
  if (plot.curves.empty()) return;
  const double right = kRight - 20, width = 260, top = kTop + 20;
  // Three curves give a height of 110, with rows 25, 55 and 85 below the top.
  const double height = 20 + 30 * static_cast<double>(plot.curves.size());
  const double left = right - width;
  const PageRect box{p.px(left), p.py(top), width * p.u, height * p.u};
  // Blanks whatever lies beneath the box, which is why the legend has to be drawn after the grid
  // and curves.
  p.add(ItemRole::Blank, chart_palette::kPage, Fill{box});
  Stroke frame;
  frame.points = {p.at(left, top), p.at(right, top), p.at(right, top + height),
                  p.at(left, top + height)};
  frame.width = 1 * p.u;
  frame.closed = true;
  p.add(ItemRole::Legend, kLineColour, std::move(frame));
  for (std::size_t i = 0; i < plot.curves.size(); ++i) {
    const double gy = top + 25 + 30 * static_cast<double>(i);
    // The same choice by index as in drawPlot; the two must stay alike for the legend to match its
    // curves. Colours repeat once the palette is used up.
    const Rgb colour = chart_palette::kSpurLines[i % chart_palette::kSpurLines.size()];
    p.line(left + 15, gy, left + 65, gy, 4, colour, ItemRole::Legend);
    p.text(left + 80, gy + 7, plot.curves[i].name, 20, 0, colour, ItemRole::Legend);
  }
}

void drawPlot(Drawing& drawing, const PictureBox& box, const CurvePlot& plot) {
  // The ranges start inside out, so any value replaces both ends, and a range that found no value
  // can be recognised below.
  double xLow = HUGE_VAL, xHigh = -HUGE_VAL, yLow = HUGE_VAL, yHigh = -HUGE_VAL;
  for (const Curve& c : plot.curves) {
    for (std::size_t i = 0; i < c.x.size(); ++i) {
      if (!shown(plot.x, c.x[i])) continue;
      xLow = std::min(xLow, c.x[i]);
      xHigh = std::max(xHigh, c.x[i]);
      // A point whose y cannot be shown has already widened the x range, so gaps at the ends of a
      // sweep keep their place on the axis.
      if (!shown(plot.y, c.y[i])) continue;
      yLow = std::min(yLow, c.y[i]);
      yHigh = std::max(yHigh, c.y[i]);
    }
  }
  if (plot.line) {
    yLow = std::min(yLow, plot.line->y);
    yHigh = std::max(yHigh, plot.line->y);
  }
  // Set limits replace what the curves and the reference line gave.
  if (plot.yLow) yLow = *plot.yLow;
  if (plot.yHigh) yHigh = *plot.yHigh;
  // Still inside out means that nothing could be shown; 1 to 10 gives a valid range for either
  // kind of axis.
  if (!(xHigh >= xLow)) xLow = 1, xHigh = 10;
  if (!(yHigh >= yLow)) yLow = 1, yHigh = 10;
  // A single x would make the logarithmic span zero and fraction() divide by it, so it gets one
  // decade: 100 becomes 100 to 1000.
  if (plot.x.logarithmic && xHigh <= xLow) xHigh = xLow * 10;
  const Page p{drawing, box, box.width / 1600, makeScale(plot.x.logarithmic, xLow, xHigh, 10),
               makeScale(plot.y.logarithmic, yLow, yHigh, 8)};
  p.text(800, 48, plot.title, 32, 0.5, chart_palette::kText, ItemRole::Heading);
  // Inputs too long for one line are broken at the blank nearest their middle.
  const double advance = textAdvance(plot.inputs, 16 * p.u);
  const std::size_t middle = plot.inputs.size() / 2;
  const std::size_t before = plot.inputs.rfind(' ', middle), after = plot.inputs.find(' ', middle);
  if (advance > 1560 * p.u && (before != std::string::npos || after != std::string::npos)) {
    // With the middle at 100 and blanks at 96 and 103 the cut is at 103; a tie goes to the earlier
    // blank. The blank itself is dropped.
    const std::size_t cut = before == std::string::npos ? after
                            : after == std::string::npos || middle - before <= after - middle
                                ? before
                                : after;
    p.text(800, 78, plot.inputs.substr(0, cut), 16, 0.5, chart_palette::kText, ItemRole::Heading);
    p.text(800, 100, plot.inputs.substr(cut + 1), 16, 0.5, chart_palette::kText, ItemRole::Heading);
  } else {
    p.text(800, 84, plot.inputs, 16, 0.5, chart_palette::kText, ItemRole::Heading);
  }
  p.text(800, 134, plot.result, 20, 0.5, chart_palette::kText, ItemRole::Heading);
  // A range is shaded before the grid and curves so that they stay visible over it. A single x is
  // drawn further down, over the curves.
  if (plot.mark && plot.mark->to > plot.mark->from) {
    const double from = p.gx(plot.mark->from), to = p.gx(plot.mark->to);
    p.add(ItemRole::Marker, kShade,
          Fill{{p.px(from), p.py(kTop), (to - from) * p.u, (kBottom - kTop) * p.u}},
          drawing.addClip(p.panel()));
  }
  drawFrame(p, plot);
  if (plot.line && shown(plot.y, plot.line->y)) {
    const double gy = p.gy(plot.line->y);
    p.line(kLeft, gy, kRight, gy, 2, kLineColour, ItemRole::Reference, 10);
    p.text(kRight - 12, gy - 10, plot.line->label, 18, 1, kLineColour, ItemRole::Reference);
  }
  for (std::size_t i = 0; i < plot.curves.size(); ++i) {
    drawCurve(p, plot.curves[i], chart_palette::kSpurLines[i % chart_palette::kSpurLines.size()],
              plot);
  }
  if (plot.mark) {
    const double from = p.gx(plot.mark->from);
    if (plot.mark->to <= plot.mark->from) {
      p.line(from, kTop, from, kBottom, 2.5, kMarkColour, ItemRole::Marker, 8);
    }
    // The label goes towards the middle of the panel: to the right of a mark in the left half,
    // otherwise ending to its left.
    const bool right = from < (kLeft + kRight) / 2;
    p.text(from + (right ? 12 : -12), kTop + 30, plot.mark->label, 20, right ? 0 : 1, kMarkColour,
           ItemRole::Marker);
  }
  drawLegend(p, plot);
}

}  // namespace

Drawing curveDrawing(PictureSize size, const CurvePlot& plot) {
  Drawing drawing = fittedDrawing(size, kCurvePlotAspect);
  drawPlot(drawing, drawing.bounds, plot);
  return drawing;
}

}  // namespace console::render
