// Drawing a curve plot on a 1600 by 1000 grid scaled to the box: three lines of text at the top,
// the panel, the x labels and title below it, the legend in the panel's upper right corner.
#include "console/render/module/curve_plot.h"

#include <algorithm>
#include <cmath>

#include "console/model/chart_palette.h"
#include "console/render/module/picture_page.h"
#include "console/render/plot_axes.h"

namespace console::render {
namespace {

// Turns a set of curves into one cairo picture. drawPlot finds the range of the values, makes a
// scale for each axis and puts both in a Page, which the helpers use to go from values to grid
// units and then to the page. What is painted later covers what came before, so the order is
// shade, frame and grid, reference line, curves, mark, legend. The public functions differ only in
// the page helper they pass the painter to.
constexpr Rgb kMinorGrid{235, 235, 235};
constexpr Rgb kShade{225, 238, 250};
constexpr Rgb kMarkColour{200, 40, 40};
constexpr Rgb kLineColour{90, 90, 90};
constexpr double kLeft = 180, kTop = 170, kRight = 1560, kBottom = 880;

struct Scale {
  bool logarithmic;
  double low, high;
  std::vector<Tick> ticks;
  // Gives 0 at low and 1 at high, and goes outside that range for values beyond them. On a
  // logarithmic axis from 100 to 10000, 1000 gives 1 / 2 = 0.5. There v and low must be positive,
  // and high must differ from low on either kind.
  double fraction(double v) const {
    if (logarithmic) return std::log10(v / low) / std::log10(high / low);
    return (v - low) / (high - low);
  }
};

// The axis helpers may widen the range to round ends, so later code must use the scale's low and
// high, not the data's. divisions matters to a linear axis only.
Scale makeScale(bool logarithmic, double low, double high, int divisions) {
  if (logarithmic) {
    const LogAxis axis = logAxis(low, high);
    return {true, axis.low, axis.high, axis.ticks};
  }
  const LinearAxis axis = linearAxis(low, high, divisions);
  return {false, axis.low, axis.high, axis.ticks};
}

struct Page {
  cairo_t* cr;
  PictureBox box;
  double u;
  Scale x, y;
  double px(double gx) const { return box.x + gx * u; }
  double py(double gy) const { return box.y + gy * u; }
  double gx(double v) const { return kLeft + (kRight - kLeft) * x.fraction(v); }
  // Page y grows downwards, so the fraction is taken up from the bottom edge: 0 lies at 880, 0.5
  // at 525 and 1 at 170.
  double gy(double v) const { return kBottom - (kBottom - kTop) * y.fraction(v); }

  // A text longer than the page is made smaller until it fits.
  void text(double atX, double atY, const std::string& s, double size, double align,
            Rgb colour) const {
    cairo_set_font_size(cr, size * u);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, s.c_str(), &extents);
    // Advance grows in step with font size, so one correction is enough: a text 3120 units wide at
    // size 32 is set at 16. It is then measured again because the alignment below needs the final
    // width.
    if (extents.x_advance > 1560 * u) {
      cairo_set_font_size(cr, size * u * 1560 * u / extents.x_advance);
      cairo_text_extents(cr, s.c_str(), &extents);
    }
    setColour(cr, colour);
    // align is the share of the text's width left of atX: 0 starts there, 0.5 centres, 1 ends
    // there.
    cairo_move_to(cr, px(atX) - align * extents.x_advance, py(atY));
    cairo_show_text(cr, s.c_str());
  }
  void line(double x1, double y1, double x2, double y2, double width, Rgb colour,
            double dash = 0) const {
    // Save and restore keep the dash pattern and width from reaching later strokes.
    cairo_save(cr);
    setColour(cr, colour);
    cairo_set_line_width(cr, width * u);
    if (dash > 0) {
      const double pattern[] = {dash * u, dash * u};
      cairo_set_dash(cr, pattern, 2, 0);
    }
    cairo_move_to(cr, px(x1), py(y1));
    cairo_line_to(cr, px(x2), py(y2));
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // A cairo clip can only shrink until it is restored, so callers wrap this in save and restore.
  void clipToPanel() const {
    cairo_rectangle(cr, px(kLeft), py(kTop), (kRight - kLeft) * u, (kBottom - kTop) * u);
    cairo_clip(cr);
  }
};

bool shown(const Axis& axis, double v) {
  return std::isfinite(v) && (!axis.logarithmic || v > 0);
}

void drawCurve(const Page& p, const Curve& curve, Rgb colour, const CurvePlot& plot) {
  cairo_save(p.cr);
  p.clipToPanel();
  setColour(p.cr, colour);
  cairo_set_line_width(p.cr, 3 * p.u);
  cairo_set_line_join(p.cr, CAIRO_LINE_JOIN_ROUND);
  bool drawing = false;
  // Far outside the panel a value is held at its edge, so that cairo gets sane coordinates.
  const auto clampY = [](double gy) { return std::clamp(gy, kTop - 500, kBottom + 500); };
  for (std::size_t i = 0; i < curve.x.size(); ++i) {
    const double vx = curve.x[i];
    double vy = curve.y[i];
    // Zero or less has no logarithm, so it is put a decade below the axis: the curve leaves
    // through the panel's bottom instead of breaking off.
    if (plot.y.logarithmic && std::isfinite(vy) && vy <= 0) vy = p.y.low / 10;
    if (!shown(plot.x, vx) || !shown(plot.y, vy)) {
      // A value that cannot be placed lifts the pen; the next good point starts a new piece, so no
      // line bridges the gap.
      drawing = false;
      continue;
    }
    const double gx = p.px(p.gx(vx)), gy = p.py(clampY(p.gy(vy)));
    if (drawing) {
      cairo_line_to(p.cr, gx, gy);
    } else {
      cairo_move_to(p.cr, gx, gy);
      drawing = true;
    }
  }
  cairo_stroke(p.cr);
  cairo_restore(p.cr);
}

void drawFrame(const Page& p, const CurvePlot& plot) {
  for (const Tick& t : p.x.ticks) {
    const double gx = p.gx(t.value);
    p.line(gx, kTop, gx, kBottom, t.major ? 1.5 : 1, t.major ? chart_palette::kGrid : kMinorGrid);
    if (!t.label.empty()) p.text(gx, kBottom + 30, t.label, 20, 0.5, chart_palette::kText);
  }
  for (const Tick& t : p.y.ticks) {
    const double gy = p.gy(t.value);
    p.line(kLeft, gy, kRight, gy, t.major ? 1.5 : 1, t.major ? chart_palette::kGrid : kMinorGrid);
    if (!t.label.empty()) p.text(kLeft - 12, gy + 7, t.label, 20, 1, chart_palette::kText);
  }
  cairo_save(p.cr);
  setColour(p.cr, chart_palette::kFrame);
  cairo_set_line_width(p.cr, 2 * p.u);
  cairo_rectangle(p.cr, p.px(kLeft), p.py(kTop), (kRight - kLeft) * p.u, (kBottom - kTop) * p.u);
  cairo_stroke(p.cr);
  cairo_set_font_size(p.cr, 22 * p.u);
  cairo_text_extents_t extents;
  cairo_text_extents(p.cr, plot.y.title.c_str(), &extents);
  // The position is set before the rotation, while the axes are still the page's. The text then
  // runs upwards from half its length below the panel's middle, which centres it.
  cairo_move_to(p.cr, p.px(50), p.py((kTop + kBottom) / 2) + extents.x_advance / 2);
  cairo_rotate(p.cr, -M_PI / 2);
  cairo_show_text(p.cr, plot.y.title.c_str());
  cairo_restore(p.cr);
  p.text((kLeft + kRight) / 2, 960, plot.x.title, 22, 0.5, chart_palette::kText);
}

void drawLegend(const Page& p, const CurvePlot& plot) {
  if (plot.curves.empty()) return;
  const double right = kRight - 20, width = 260, top = kTop + 20;
  const double height = 20 + 30 * static_cast<double>(plot.curves.size());
  const double left = right - width;
  setColour(p.cr, chart_palette::kPage);
  cairo_rectangle(p.cr, p.px(left), p.py(top), width * p.u, height * p.u);
  cairo_fill(p.cr);
  cairo_save(p.cr);
  setColour(p.cr, kLineColour);
  cairo_set_line_width(p.cr, 1 * p.u);
  cairo_rectangle(p.cr, p.px(left), p.py(top), width * p.u, height * p.u);
  cairo_stroke(p.cr);
  cairo_restore(p.cr);
  for (std::size_t i = 0; i < plot.curves.size(); ++i) {
    const double gy = top + 25 + 30 * static_cast<double>(i);
    // The same index rule as in drawPlot's curve loop; change both together or the legend's
    // colours no longer match the curves.
    const Rgb colour = chart_palette::kSpurLines[i % chart_palette::kSpurLines.size()];
    p.line(left + 15, gy, left + 65, gy, 4, colour);
    p.text(left + 80, gy + 7, plot.curves[i].name, 20, 0, colour);
  }
}

void drawPlot(cairo_t* cr, const PictureBox& box, const CurvePlot& plot) {
  // The limits start inside out, so that finding no value leaves high below low, which is tested
  // further down.
  double xLow = HUGE_VAL, xHigh = -HUGE_VAL, yLow = HUGE_VAL, yHigh = -HUGE_VAL;
  for (const Curve& c : plot.curves) {
    for (std::size_t i = 0; i < c.x.size(); ++i) {
      if (!shown(plot.x, c.x[i])) continue;
      xLow = std::min(xLow, c.x[i]);
      xHigh = std::max(xHigh, c.x[i]);
      if (!shown(plot.y, c.y[i])) continue;
      yLow = std::min(yLow, c.y[i]);
      yHigh = std::max(yHigh, c.y[i]);
    }
  }
  if (plot.line) {
    yLow = std::min(yLow, plot.line->y);
    yHigh = std::max(yHigh, plot.line->y);
  }
  if (plot.yLow) yLow = *plot.yLow;
  if (plot.yHigh) yHigh = *plot.yHigh;
  // With nothing to show, 1 to 10 serves, as it is valid on linear and logarithmic axes alike.
  if (!(xHigh >= xLow)) xLow = 1, xHigh = 10;
  if (!(yHigh >= yLow)) yLow = 1, yHigh = 10;
  if (plot.x.logarithmic && xHigh <= xLow) xHigh = xLow * 10;
  const Page p{cr, box, box.width / 1600, makeScale(plot.x.logarithmic, xLow, xHigh, 10),
               makeScale(plot.y.logarithmic, yLow, yHigh, 8)};
  selectMonospace(cr);
  p.text(800, 48, plot.title, 32, 0.5, chart_palette::kText);
  // Inputs too long for one line are broken at the blank nearest their middle.
  cairo_set_font_size(cr, 16 * p.u);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, plot.inputs.c_str(), &extents);
  const std::size_t middle = plot.inputs.size() / 2;
  const std::size_t before = plot.inputs.rfind(' ', middle), after = plot.inputs.find(' ', middle);
  if (extents.x_advance > 1560 * p.u &&
      (before != std::string::npos || after != std::string::npos)) {
    // The nearer blank wins, the earlier one on a tie. With 20 characters the middle is 10; blanks
    // at 7 and 12 are 3 and 2 away, so the cut is at 12. The blank itself is dropped.
    const std::size_t cut = before == std::string::npos ? after
                            : after == std::string::npos || middle - before <= after - middle
                                ? before
                                : after;
    p.text(800, 78, plot.inputs.substr(0, cut), 16, 0.5, chart_palette::kText);
    p.text(800, 100, plot.inputs.substr(cut + 1), 16, 0.5, chart_palette::kText);
  } else {
    p.text(800, 84, plot.inputs, 16, 0.5, chart_palette::kText);
  }
  p.text(800, 134, plot.result, 20, 0.5, chart_palette::kText);
  // Only a mark with some width is shaded, before the grid so that the grid lines stay visible;
  // otherwise a dashed line is drawn after the curves.
  if (plot.mark && plot.mark->to > plot.mark->from) {
    cairo_save(cr);
    p.clipToPanel();
    setColour(cr, kShade);
    const double from = p.gx(plot.mark->from), to = p.gx(plot.mark->to);
    cairo_rectangle(cr, p.px(from), p.py(kTop), (to - from) * p.u, (kBottom - kTop) * p.u);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  drawFrame(p, plot);
  if (plot.line && shown(plot.y, plot.line->y)) {
    const double gy = p.gy(plot.line->y);
    p.line(kLeft, gy, kRight, gy, 2, kLineColour, 10);
    p.text(kRight - 12, gy - 10, plot.line->label, 18, 1, kLineColour);
  }
  for (std::size_t i = 0; i < plot.curves.size(); ++i) {
    drawCurve(p, plot.curves[i], chart_palette::kSpurLines[i % chart_palette::kSpurLines.size()],
              plot);
  }
  if (plot.mark) {
    const double from = p.gx(plot.mark->from);
    if (plot.mark->to <= plot.mark->from) p.line(from, kTop, from, kBottom, 2.5, kMarkColour, 8);
    // The label goes on the side with more room: right of a mark in the panel's left half, else
    // left of it.
    const bool right = from < (kLeft + kRight) / 2;
    p.text(from + (right ? 12 : -12), kTop + 30, plot.mark->label, 20, right ? 0 : 1, kMarkColour);
  }
  drawLegend(p, plot);
}

// The painter holds a reference, so the plot must outlive it.
Painter painter(const CurvePlot& plot) {
  return [&plot](cairo_t* cr, const PictureBox& box) { drawPlot(cr, box, plot); };
}

}  // namespace

Encoded curvePlotBytes(Format format, PictureSize size, const CurvePlot& plot) {
  return pageBytes(format, size, kCurvePlotAspect, painter(plot));
}

std::vector<std::uint8_t> curvePlotRgba(PictureSize size, const CurvePlot& plot) {
  return paintRgba(size, kCurvePlotAspect, painter(plot));
}

}  // namespace console::render
