// Describing the Bode plot. The page is laid out on a 1600 by 1200 grid scaled to the box: the
// title and the margins at the top, the gain panel, the phase panel, the frequency labels below.
#include "console/render/bode_drawing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "console/model/shortest.h"
#include "console/render/plot_axes.h"

namespace console::render {
namespace {

using console::shortest;

// The loop's gain and phase curves share this colour; the legend in the gain panel names it for
// both.
constexpr Rgb kLoopColour = chart_palette::kSpurLines[0];
constexpr Rgb kErrorColour = chart_palette::kSpurLines[1];
constexpr Rgb kClosedColour = chart_palette::kSpurLines[2];
constexpr Rgb kPhaseMarginColour = chart_palette::kSpurLines[3];
constexpr Rgb kGainMarginColour = chart_palette::kSpurLines[4];
constexpr Rgb kReferenceLine{140, 140, 140};  // 0 dB and -180 degrees

// The page's units and the items drawn in them.
struct Page {
  // A reference, so the const methods below can still append items; they do so in call order.
  Drawing& drawing;
  PictureBox box;
  // One factor serves both directions, so the box needs the 1600 to 1200 proportion for the grid
  // to fill it exactly.
  double u;  // one unit of the 1600 by 1200 grid
  double x(double gx) const { return box.x + gx * u; }
  double y(double gy) const { return box.y + gy * u; }
  PagePoint at(double gx, double gy) const { return {x(gx), y(gy)}; }
  PageRect rect(double left, double top, double right, double bottom) const {
    return {x(left), y(top), (right - left) * u, (bottom - top) * u};
  }

  void add(ItemRole role, Rgb colour, decltype(Item::shape) shape, int clip = -1) const {
    drawing.items.push_back({role, colour, clip, std::move(shape)});
  }

  // Text at a baseline; with a backdrop it stays readable over curves and grid.
  void text(double gx, double gy, const std::string& s, double size, Anchor anchor, Rgb colour,
            ItemRole role = ItemRole::Text, bool backdrop = false) const {
    if (backdrop) {
      // The advance is measured at the scaled size and so is already in page units; only the
      // paddings are multiplied by u. The blank box starts at the left edge the anchor implies,
      // with 4 units spare on each side. For size 20 it reaches from 20 units above the baseline
      // to 6 below.
      const double advance = textAdvance(s, size * u);
      double left = x(gx);
      if (anchor == Anchor::Middle) left -= advance / 2;
      if (anchor == Anchor::End) left -= advance;
      add(ItemRole::Blank, chart_palette::kPage,
          Fill{{left - 4 * u, y(gy) - size * u, advance + 8 * u, size * 1.3 * u}});
    }
    add(role, colour, Text{at(gx, gy), s, size * u, anchor});
  }

  void line(double x1, double y1, double x2, double y2, double width, Rgb colour, ItemRole role,
            double dash = 0) const {
    Stroke stroke;
    stroke.points = {at(x1, y1), at(x2, y2)};
    stroke.width = width * u;
    if (dash > 0) stroke.dashes = {dash * u, dash * u};
    add(role, colour, std::move(stroke));
  }

  void dot(double gx, double gy, Rgb colour) const {
    add(ItemRole::Marker, colour, Disc{at(gx, gy), 7 * u});
  }
};

// One panel: its place on the grid and its two axes.
struct Panel {
  double left, top, right, bottom;
  LogAxis x;
  LinearAxis y;
  // Position by the logarithm of the frequency, which must be above 0. On an axis from 100 to
  // 10000 Hz between 170 and 1560, 1000 Hz lies halfway, at 865.
  double gx(double hz) const {
    return left + (right - left) * std::log10(hz / x.low) / std::log10(x.high / x.low);
  }
  // Grid y grows downwards, so larger values are subtracted from the bottom. With an axis from -40
  // to 60 between 150 and 650, the value 0 lies at 650 - 500 * 40 / 100 = 450.
  double gy(double v) const { return bottom - (bottom - top) * (v - y.low) / (y.high - y.low); }
  bool holdsY(double v) const { return v >= y.low && v <= y.high; }
};

// Grid, reference line, frame and the value labels at the left; frequency labels when asked.
void drawPanel(const Page& p, const Panel& panel, double reference, const std::string& title,
               bool frequencyLabels) {
  for (const Tick& t : panel.x.ticks) {
    const double gx = panel.gx(t.value);
    p.line(gx, panel.top, gx, panel.bottom, t.major ? 1.5 : 1,
           t.major ? chart_palette::kGrid : chart_palette::kMinorGrid, ItemRole::Grid);
    p.line(gx, panel.bottom, gx, panel.bottom - (t.major ? 14 : 8), 1.5, chart_palette::kFrame,
           ItemRole::Frame);
    if (frequencyLabels && !t.label.empty()) {
      p.text(gx, panel.bottom + 30, t.label, t.major ? 20 : 16, Anchor::Middle,
             chart_palette::kText, ItemRole::Scale);
    }
  }
  for (const Tick& t : panel.y.ticks) {
    const double gy = panel.gy(t.value);
    p.line(panel.left, gy, panel.right, gy, 1.5, chart_palette::kGrid, ItemRole::Grid);
    p.text(panel.left - 12, gy + 7, t.label, 20, Anchor::End, chart_palette::kText,
           ItemRole::Scale);
  }
  // The phase axis takes in -180 degrees for certain only when a margin needs it; otherwise the
  // line could fall outside the frame, and is left out.
  if (panel.holdsY(reference)) {
    p.line(panel.left, panel.gy(reference), panel.right, panel.gy(reference), 2, kReferenceLine,
           ItemRole::Reference);
  }
  Stroke frame;
  frame.points = {p.at(panel.left, panel.top), p.at(panel.right, panel.top),
                  p.at(panel.right, panel.bottom), p.at(panel.left, panel.bottom)};
  frame.width = 2 * p.u;
  frame.closed = true;
  p.add(ItemRole::Frame, chart_palette::kFrame, std::move(frame));
  p.add(ItemRole::Scale, chart_palette::kText,
        Text{p.at(40, (panel.top + panel.bottom) / 2), title, 22 * p.u, Anchor::Middle, -90});
}

// Draws one column of the sweep, chosen by the member pointer. The rows are joined in the order
// given, and neighbouring rows in the same pixel column are thinned together.
void drawCurve(const Page& p, const Panel& panel, const std::vector<BodeRow>& rows,
               float BodeRow::*value, Rgb colour) {
  if (rows.empty()) return;
  const int clip = p.drawing.addClip(p.rect(panel.left, panel.top, panel.right, panel.bottom));
  // A single row gives no line to stroke, so it is shown as a small disc.
  if (rows.size() == 1) {
    p.add(ItemRole::Curve, colour,
          Disc{p.at(panel.gx(rows[0].freqHz), panel.gy(rows[0].*value)), 3.5 * p.u}, clip);
    return;
  }
  Stroke curve;
  curve.width = 3 * p.u;
  curve.roundJoins = true;
  // A long sweep has many rows to a pixel column of the page: each column keeps the first, the
  // lowest, the highest and the last point of its rows, which draw the same line.
  std::vector<PagePoint> column;
  double columnX = 0;
  const auto flush = [&] {
    if (column.empty()) return;
    // On page coordinates, so low is the topmost point. When several points tie, minmax_element
    // gives the first lowest and the last highest.
    const auto [low, high] =
        std::minmax_element(column.begin(), column.end(),
                            [](const PagePoint& a, const PagePoint& b) { return a.y < b.y; });
    // The two extremes are kept in the order they occur in the sweep, so the line does not double
    // back. Heights 5, 7, 9, 2, 6 in one column become 5, 9, 2, 6.
    const PagePoint kept[] = {column.front(), low < high ? *low : *high, low < high ? *high : *low,
                              column.back()};
    for (const PagePoint& point : kept) {
      // The four picks often coincide: a column with one point yields it four times, and only one
      // copy is stored.
      const bool repeated = !curve.points.empty() && curve.points.back().x == point.x &&
                            curve.points.back().y == point.y;
      if (!repeated) curve.points.push_back(point);
    }
    column.clear();
  };
  for (const BodeRow& r : rows) {
    const PagePoint point = p.at(panel.gx(r.freqHz), panel.gy(r.*value));
    // A column is one page unit wide. The test needs the previous point's columnX, so it comes
    // before the update.
    if (!column.empty() && std::floor(point.x) != columnX) flush();
    columnX = std::floor(point.x);
    column.push_back(point);
  }
  // The loop flushes only when a new column begins, so the last one is still pending here.
  flush();
  // Rows that all fall on one point leave a single entry after the repeats are dropped; doubling
  // it gives the stroke its two ends.
  if (curve.points.size() == 1) curve.points.push_back(curve.points[0]);
  p.add(ItemRole::Curve, colour, std::move(curve), clip);
}

void drawLegend(const Page& p, const Panel& panel) {
  const struct {
    const char* name;
    Rgb colour;
  } entries[] = {{"G(S)H(S)", kLoopColour}, {"E/EN", kErrorColour}, {"CLR", kClosedColour}};
  // For the gain panel this is the box from 1330 to 1540 across and 170 to 280 down. It is filled
  // after the curves are added, to keep the names readable over them.
  const double right = panel.right - 20, left = right - 210, top = panel.top + 20;
  p.add(ItemRole::Blank, chart_palette::kPage, Fill{p.rect(left, top, left + 210, top + 110)});
  p.line(left, top, right, top, 1, kReferenceLine, ItemRole::Legend);
  p.line(left, top + 110, right, top + 110, 1, kReferenceLine, ItemRole::Legend);
  p.line(left, top, left, top + 110, 1, kReferenceLine, ItemRole::Legend);
  p.line(right, top, right, top + 110, 1, kReferenceLine, ItemRole::Legend);
  for (int i = 0; i < 3; ++i) {
    const double gy = top + 27 + 30 * i;
    p.line(left + 15, gy, left + 65, gy, 4, entries[i].colour, ItemRole::Legend);
    p.text(left + 80, gy + 7, entries[i].name, 20, Anchor::Start, entries[i].colour,
           ItemRole::Legend);
  }
}

// A margin: a dashed line through both panels at its frequency, a bar in the panel where the
// margin is measured from its reference to the curve, a dot where the other panel's curve meets
// its reference, and the margin written beside the bar.
void drawMargin(const Page& p, const Panel& measured, const Panel& other, double hz,
                double reference, double value, double otherReference, const std::string& label,
                Rgb colour, std::optional<bool> labelLeft) {
  // Written as a negated range test so that a NaN frequency is turned away too.
  if (!(hz >= measured.x.low && hz <= measured.x.high)) return;
  const double gx = measured.gx(hz);
  // The minimum and maximum make the line span both panels, whichever of them is the measured one.
  p.line(gx, std::min(measured.top, other.top), gx, std::max(measured.bottom, other.bottom), 1.5,
         colour, ItemRole::Marker, 6);
  if (other.holdsY(otherReference)) p.dot(gx, other.gy(otherReference), colour);
  // Both ends of the bar are clamped to the axis, so a value beyond it ends at the panel's edge;
  // the label still gives the full number.
  const double from = measured.gy(std::clamp(reference, measured.y.low, measured.y.high));
  const double to = measured.gy(std::clamp(value, measured.y.low, measured.y.high));
  p.line(gx, from, gx, to, 5, colour, ItemRole::Marker);
  p.dot(gx, to, colour);
  // Without a side from the caller, a mark in the right half gets its label on the left, which
  // keeps the text away from the panel's edge.
  const bool leftSide = labelLeft.value_or(gx > (measured.left + measured.right) / 2);
  p.text(gx + (leftSide ? -16 : 16), (from + to) / 2 + 8, label, 20,
         leftSide ? Anchor::End : Anchor::Start, colour, ItemRole::Marker, true);
}

void drawBode(Drawing& drawing, const PictureBox& box, const BodePlot& plot) {
  const Page p{drawing, box, box.width / 1600};
  p.text(800, 48, plot.title, 32, Anchor::Middle, chart_palette::kText, ItemRole::Heading);
  p.text(800, 84, plot.inputs, 18, Anchor::Middle, chart_palette::kText, ItemRole::Heading);
  p.text(800, 116, crossoverText(plot.margins) + "; " + gainMarginText(plot.margins), 18,
         Anchor::Middle, chart_palette::kText, ItemRole::Heading);

  const BodeMargins& m = plot.margins;
  // These ranges stand only for a sweep without rows, so that the axes can still be built.
  // Otherwise the first row replaces them, and 1 to 10 Hz does not widen a sweep that starts at
  // 1000 Hz.
  double fLow = 1, fHigh = 10, gLow = 0, gHigh = 0, phLow = -180, phHigh = -180;
  if (!plot.rows.empty()) {
    fLow = fHigh = plot.rows[0].freqHz;
    gLow = gHigh = plot.rows[0].gainDb;
    phLow = phHigh = plot.rows[0].phaseDeg;
  }
  for (const BodeRow& r : plot.rows) {
    fLow = std::min<double>(fLow, r.freqHz);
    fHigh = std::max<double>(fHigh, r.freqHz);
    gLow = std::min({gLow, double{r.gainDb}, double{r.errorDb}, double{r.closedLoopDb}});
    gHigh = std::max({gHigh, double{r.gainDb}, double{r.errorDb}, double{r.closedLoopDb}});
    phLow = std::min<double>(phLow, r.phaseDeg);
    phHigh = std::max<double>(phHigh, r.phaseDeg);
  }
  // The margins' references are always in view.
  gLow = std::min(gLow, 0.0);
  gHigh = std::max(gHigh, 0.0);
  // Without either margin the phase axis follows the data alone: a sweep between -20 and -90
  // degrees is not squeezed to make room for -180.
  if (m.phaseMarginDeg || m.phaseCrossoverHz) {
    phLow = std::min(phLow, -180.0);
    phHigh = std::max(phHigh, -180.0);
  }
  // The logarithm needs a frequency above 0, hence the floor. Both panels share this axis and the
  // same left and right edges, so a frequency has the same gx in both, which drawMargin relies on.
  const LogAxis x = logAxis(std::max(fLow, 1e-30), std::max(fHigh, 1e-30));
  const Panel gain{170, 150, 1560, 650, x, linearAxis(gLow, gHigh, 8)};
  const Panel phase{170,  710,
                    1560, 1090,
                    x,    linearAxis(phLow, phHigh, 6, {1, 2, 5, 10, 15, 30, 45, 90, 180, 360})};
  drawPanel(p, gain, 0, "gain (dB)", false);
  drawPanel(p, phase, -180, "phase (degrees)", true);
  p.text(865, 1170, "frequency (Hz)", 22, Anchor::Middle, chart_palette::kText, ItemRole::Scale);
  drawCurve(p, gain, plot.rows, &BodeRow::gainDb, kLoopColour);
  drawCurve(p, gain, plot.rows, &BodeRow::errorDb, kErrorColour);
  drawCurve(p, gain, plot.rows, &BodeRow::closedLoopDb, kClosedColour);
  drawCurve(p, phase, plot.rows, &BodeRow::phaseDeg, kLoopColour);
  drawLegend(p, gain);
  if (plot.rows.empty()) {
    p.text(865, 400, "no rows in the swept range", 24, Anchor::Middle, chart_palette::kText,
           ItemRole::Text, true);
  }
  // With both margins marked, each is written on the side away from the other's line, so that
  // neither text runs over the other's dot when the two frequencies lie close together.
  const bool both = m.crossoverHz && m.phaseMarginDeg && m.phaseCrossoverHz && m.gainMarginDb;
  // With the crossover at 1000 Hz and the phase crossover at 5000 Hz, PM goes to the left of its
  // line and GM to the right. Equal frequencies are split the same way.
  const bool crossoverFirst = both && *m.crossoverHz <= *m.phaseCrossoverHz;
  if (m.crossoverHz && m.phaseMarginDeg) {
    // The phase margin is turned back into the curve's phase: 40 degrees becomes -140, and the bar
    // runs from -180 up to it.
    drawMargin(p, phase, gain, *m.crossoverHz, -180, double{*m.phaseMarginDeg} - 180, 0,
               "PM " + shortest(*m.phaseMarginDeg) + "°", kPhaseMarginColour,
               both ? std::optional<bool>(crossoverFirst) : std::nullopt);
  }
  if (m.phaseCrossoverHz && m.gainMarginDb) {
    // The gain margin is the negated gain at the phase crossover: 12.5 dB puts the bar's end at
    // -12.5, below the 0 dB line, and a negative margin puts it above.
    drawMargin(p, gain, phase, *m.phaseCrossoverHz, 0, -double{*m.gainMarginDb}, -180,
               "GM " + shortest(*m.gainMarginDb) + " dB", kGainMarginColour,
               both ? std::optional<bool>(!crossoverFirst) : std::nullopt);
  }
}

}  // namespace

// The box is fitted to kBodeAspect first, since drawBode takes its scale from the width alone.
Drawing bodeDrawing(PictureSize size, const BodePlot& plot) {
  Drawing drawing = fittedDrawing(size, kBodeAspect);
  drawBode(drawing, drawing.bounds, plot);
  return drawing;
}

std::string crossoverText(const BodeMargins& m) {
  // Both values are required, the same condition under which drawBode marks this margin, so
  // heading and marks agree.
  if (!m.crossoverHz || !m.phaseMarginDeg) return "no gain crossover in the swept range";
  return "crossover " + shortest(*m.crossoverHz) + " Hz, phase margin " +
         shortest(*m.phaseMarginDeg) + "°";
}

std::string gainMarginText(const BodeMargins& m) {
  if (!m.phaseCrossoverHz || !m.gainMarginDb)
    return "no phase crossover (-180°) in the swept range";
  return "gain margin " + shortest(*m.gainMarginDb) + " dB at " + shortest(*m.phaseCrossoverHz) +
         " Hz";
}

}  // namespace console::render
