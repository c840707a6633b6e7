// Drawing the Bode plot. The page is laid out on a 1600 by 1200 grid scaled to the box: the title
// and the margins at the top, the gain panel, the phase panel, the frequency labels below.
#include "console/render/module/bode_plot.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "console/model/shortest.h"
#include "console/render/module/picture_page.h"
#include "console/render/plot_axes.h"

namespace console::render {
namespace {

using console::shortest;

constexpr Rgb kLoopColour = chart_palette::kSpurLines[0];
constexpr Rgb kErrorColour = chart_palette::kSpurLines[1];
constexpr Rgb kClosedColour = chart_palette::kSpurLines[2];
constexpr Rgb kPhaseMarginColour = chart_palette::kSpurLines[3];
constexpr Rgb kGainMarginColour = chart_palette::kSpurLines[4];
constexpr Rgb kMinorGrid{235, 235, 235};
constexpr Rgb kReferenceLine{140, 140, 140};  // 0 dB and -180 degrees

enum class Align { Left, Centre, Right };

// The page's units and a text writer in them.
struct Page {
  cairo_t* cr;
  PictureBox box;
  double u;  // one unit of the 1600 by 1200 grid
  double x(double gx) const { return box.x + gx * u; }
  double y(double gy) const { return box.y + gy * u; }

  // Text at a baseline; with a backdrop it stays readable over curves and grid.
  void text(double gx, double gy, const std::string& s, double size, Align align, Rgb colour,
            bool backdrop = false) const {
    cairo_set_font_size(cr, size * u);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, s.c_str(), &extents);
    double left = x(gx);
    if (align == Align::Centre) left -= extents.x_advance / 2;
    if (align == Align::Right) left -= extents.x_advance;
    if (backdrop) {
      setColour(cr, chart_palette::kPage);
      cairo_rectangle(cr, left - 4 * u, y(gy) - size * u, extents.x_advance + 8 * u,
                      size * 1.3 * u);
      cairo_fill(cr);
    }
    setColour(cr, colour);
    cairo_move_to(cr, left, y(gy));
    cairo_show_text(cr, s.c_str());
  }
};

// One panel: its place on the grid and its two axes.
struct Panel {
  double left, top, right, bottom;
  LogAxis x;
  LinearAxis y;
  double gx(double hz) const {
    return left + (right - left) * std::log10(hz / x.low) / std::log10(x.high / x.low);
  }
  double gy(double v) const { return bottom - (bottom - top) * (v - y.low) / (y.high - y.low); }
  bool holdsY(double v) const { return v >= y.low && v <= y.high; }
};

void line(const Page& p, double x1, double y1, double x2, double y2, double width, Rgb colour,
          double dash = 0) {
  cairo_save(p.cr);
  setColour(p.cr, colour);
  cairo_set_line_width(p.cr, width * p.u);
  if (dash > 0) {
    const double pattern[] = {dash * p.u, dash * p.u};
    cairo_set_dash(p.cr, pattern, 2, 0);
  }
  cairo_move_to(p.cr, p.x(x1), p.y(y1));
  cairo_line_to(p.cr, p.x(x2), p.y(y2));
  cairo_stroke(p.cr);
  cairo_restore(p.cr);
}

void dot(const Page& p, double gx, double gy, Rgb colour) {
  setColour(p.cr, colour);
  cairo_arc(p.cr, p.x(gx), p.y(gy), 7 * p.u, 0, 2 * M_PI);
  cairo_fill(p.cr);
}

// Grid, reference line, frame and the value labels at the left; frequency labels when asked.
void drawPanel(const Page& p, const Panel& panel, double reference, const std::string& title,
               bool frequencyLabels) {
  for (const Tick& t : panel.x.ticks) {
    const double gx = panel.gx(t.value);
    line(p, gx, panel.top, gx, panel.bottom, t.major ? 1.5 : 1,
         t.major ? chart_palette::kGrid : kMinorGrid);
    line(p, gx, panel.bottom, gx, panel.bottom - (t.major ? 14 : 8), 1.5, chart_palette::kFrame);
    if (frequencyLabels && !t.label.empty()) {
      p.text(gx, panel.bottom + 30, t.label, t.major ? 20 : 16, Align::Centre,
             chart_palette::kText);
    }
  }
  for (const Tick& t : panel.y.ticks) {
    const double gy = panel.gy(t.value);
    line(p, panel.left, gy, panel.right, gy, 1.5, chart_palette::kGrid);
    p.text(panel.left - 12, gy + 7, t.label, 20, Align::Right, chart_palette::kText);
  }
  if (panel.holdsY(reference)) {
    line(p, panel.left, panel.gy(reference), panel.right, panel.gy(reference), 2, kReferenceLine);
  }
  cairo_save(p.cr);
  setColour(p.cr, chart_palette::kFrame);
  cairo_set_line_width(p.cr, 2 * p.u);
  cairo_rectangle(p.cr, p.x(panel.left), p.y(panel.top), (panel.right - panel.left) * p.u,
                  (panel.bottom - panel.top) * p.u);
  cairo_stroke(p.cr);
  cairo_set_font_size(p.cr, 22 * p.u);
  cairo_text_extents_t extents;
  cairo_text_extents(p.cr, title.c_str(), &extents);
  cairo_move_to(p.cr, p.x(40), p.y((panel.top + panel.bottom) / 2) + extents.x_advance / 2);
  cairo_rotate(p.cr, -M_PI / 2);
  cairo_show_text(p.cr, title.c_str());
  cairo_restore(p.cr);
}

void drawCurve(const Page& p, const Panel& panel, const std::vector<BodeRow>& rows,
               float BodeRow::*value, Rgb colour) {
  if (rows.empty()) return;
  cairo_save(p.cr);
  cairo_rectangle(p.cr, p.x(panel.left), p.y(panel.top), (panel.right - panel.left) * p.u,
                  (panel.bottom - panel.top) * p.u);
  cairo_clip(p.cr);
  setColour(p.cr, colour);
  cairo_set_line_width(p.cr, 3 * p.u);
  cairo_set_line_join(p.cr, CAIRO_LINE_JOIN_ROUND);
  // A long sweep has many rows to a pixel column of the page: each column keeps the first, the
  // lowest, the highest and the last point of its rows, which draw the same line.
  struct Point {
    double x, y;
  };
  std::vector<Point> column;
  double columnX = 0;
  const auto flush = [&] {
    if (column.empty()) return;
    const auto [low, high] = std::minmax_element(
        column.begin(), column.end(), [](const Point& a, const Point& b) { return a.y < b.y; });
    const Point kept[] = {column.front(), low < high ? *low : *high, low < high ? *high : *low,
                          column.back()};
    for (const Point& point : kept) cairo_line_to(p.cr, point.x, point.y);
    column.clear();
  };
  for (const BodeRow& r : rows) {
    const Point point{p.x(panel.gx(r.freqHz)), p.y(panel.gy(r.*value))};
    if (!column.empty() && std::floor(point.x) != columnX) flush();
    columnX = std::floor(point.x);
    column.push_back(point);
  }
  flush();
  if (rows.size() == 1) {
    cairo_arc(p.cr, p.x(panel.gx(rows[0].freqHz)), p.y(panel.gy(rows[0].*value)), 2 * p.u, 0,
              2 * M_PI);
  }
  cairo_stroke(p.cr);
  cairo_restore(p.cr);
}

void drawLegend(const Page& p, const Panel& panel) {
  const struct {
    const char* name;
    Rgb colour;
  } entries[] = {{"G(S)H(S)", kLoopColour}, {"E/EN", kErrorColour}, {"CLR", kClosedColour}};
  const double right = panel.right - 20, left = right - 210, top = panel.top + 20;
  setColour(p.cr, chart_palette::kPage);
  cairo_rectangle(p.cr, p.x(left), p.y(top), 210 * p.u, 110 * p.u);
  cairo_fill(p.cr);
  line(p, left, top, right, top, 1, kReferenceLine);
  line(p, left, top + 110, right, top + 110, 1, kReferenceLine);
  line(p, left, top, left, top + 110, 1, kReferenceLine);
  line(p, right, top, right, top + 110, 1, kReferenceLine);
  for (int i = 0; i < 3; ++i) {
    const double gy = top + 27 + 30 * i;
    line(p, left + 15, gy, left + 65, gy, 4, entries[i].colour);
    p.text(left + 80, gy + 7, entries[i].name, 20, Align::Left, entries[i].colour);
  }
}

// A margin: a dashed line through both panels at its frequency, a bar in the panel where the
// margin is measured from its reference to the curve, a dot where the other panel's curve meets
// its reference, and the margin written beside the bar.
void drawMargin(const Page& p, const Panel& measured, const Panel& other, double hz,
                double reference, double value, double otherReference, const std::string& label,
                Rgb colour, std::optional<bool> labelLeft) {
  if (!(hz >= measured.x.low && hz <= measured.x.high)) return;
  const double gx = measured.gx(hz);
  line(p, gx, std::min(measured.top, other.top), gx, std::max(measured.bottom, other.bottom), 1.5,
       colour, 6);
  if (other.holdsY(otherReference)) dot(p, gx, other.gy(otherReference), colour);
  const double from = measured.gy(std::clamp(reference, measured.y.low, measured.y.high));
  const double to = measured.gy(std::clamp(value, measured.y.low, measured.y.high));
  line(p, gx, from, gx, to, 5, colour);
  dot(p, gx, to, colour);
  const bool leftSide = labelLeft.value_or(gx > (measured.left + measured.right) / 2);
  p.text(gx + (leftSide ? -16 : 16), (from + to) / 2 + 8, label, 20,
         leftSide ? Align::Right : Align::Left, colour, true);
}

void drawBode(cairo_t* cr, const PictureBox& box, const BodePlot& plot) {
  const Page p{cr, box, box.width / 1600};
  selectMonospace(cr);
  p.text(800, 48, plot.title, 32, Align::Centre, chart_palette::kText);
  p.text(800, 84, plot.inputs, 18, Align::Centre, chart_palette::kText);
  p.text(800, 116, crossoverText(plot.margins) + "; " + gainMarginText(plot.margins), 18,
         Align::Centre, chart_palette::kText);

  const BodeMargins& m = plot.margins;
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
  if (m.phaseMarginDeg || m.phaseCrossoverHz) {
    phLow = std::min(phLow, -180.0);
    phHigh = std::max(phHigh, -180.0);
  }
  const LogAxis x = logAxis(std::max(fLow, 1e-30), std::max(fHigh, 1e-30));
  const Panel gain{170, 150, 1560, 650, x, linearAxis(gLow, gHigh, 8)};
  const Panel phase{170,  710,
                    1560, 1090,
                    x,    linearAxis(phLow, phHigh, 6, {1, 2, 5, 10, 15, 30, 45, 90, 180, 360})};
  drawPanel(p, gain, 0, "gain (dB)", false);
  drawPanel(p, phase, -180, "phase (degrees)", true);
  p.text(865, 1170, "frequency (Hz)", 22, Align::Centre, chart_palette::kText);
  drawCurve(p, gain, plot.rows, &BodeRow::gainDb, kLoopColour);
  drawCurve(p, gain, plot.rows, &BodeRow::errorDb, kErrorColour);
  drawCurve(p, gain, plot.rows, &BodeRow::closedLoopDb, kClosedColour);
  drawCurve(p, phase, plot.rows, &BodeRow::phaseDeg, kLoopColour);
  drawLegend(p, gain);
  if (plot.rows.empty()) {
    p.text(865, 400, "no rows in the swept range", 24, Align::Centre, chart_palette::kText, true);
  }
  // With both margins marked, each is written on the side away from the other's line, so that
  // neither text runs over the other's dot when the two frequencies lie close together.
  const bool both = m.crossoverHz && m.phaseMarginDeg && m.phaseCrossoverHz && m.gainMarginDb;
  const bool crossoverFirst = both && *m.crossoverHz <= *m.phaseCrossoverHz;
  if (m.crossoverHz && m.phaseMarginDeg) {
    drawMargin(p, phase, gain, *m.crossoverHz, -180, double{*m.phaseMarginDeg} - 180, 0,
               "PM " + shortest(*m.phaseMarginDeg) + "°", kPhaseMarginColour,
               both ? std::optional<bool>(crossoverFirst) : std::nullopt);
  }
  if (m.phaseCrossoverHz && m.gainMarginDb) {
    drawMargin(p, gain, phase, *m.phaseCrossoverHz, 0, -double{*m.gainMarginDb}, -180,
               "GM " + shortest(*m.gainMarginDb) + " dB", kGainMarginColour,
               both ? std::optional<bool>(!crossoverFirst) : std::nullopt);
  }
}

Painter bodePainter(const BodePlot& plot) {
  return [&plot](cairo_t* cr, const PictureBox& box) { drawBode(cr, box, plot); };
}

}  // namespace

std::string crossoverText(const BodeMargins& m) {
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

WriteError writeBodePlot(int fd, Format format, PictureSize size, const BodePlot& plot) {
  return writePage(fd, format, size, kBodeAspect, bodePainter(plot));
}

WriteError writeBodePlotFile(const std::string& path, Format format, PictureSize size,
                             const BodePlot& plot) {
  return writePageFile(path, format, size, kBodeAspect, bodePainter(plot));
}

Encoded bodePlotBytes(Format format, PictureSize size, const BodePlot& plot) {
  return pageBytes(format, size, kBodeAspect, bodePainter(plot));
}

std::vector<std::uint8_t> bodeRgba(PictureSize size, const BodePlot& plot) {
  return paintRgba(size, kBodeAspect, bodePainter(plot));
}

}  // namespace console::render
