// Drawing a display list: dot coordinates scaled into the picture's box (dot centres at half
// dots), each stretch of a line drawn as the dashes its mask gives, text cells blanked and
// written in DejaVu Sans Mono at one glyph a cell. A scroll of the text rows moves what was drawn
// before it, as it moved the bitmap.
#include "console/render/module/chart_picture.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "console/model/cell_render.h"
#include "console/model/level_legend.h"
#include "console/render/module/picture_page.h"

namespace console::render {
namespace {

constexpr int kCellDots = 8;

// Dot coordinates to the page: dot (x, y) covers [x, x + 1) by [y, y + 1) scaled.
struct DotMapping {
  double x0, y0, sx, sy;
  double x(double dotX) const { return x0 + dotX * sx; }
  double y(double dotY) const { return y0 + dotY * sy; }
};

// The dashes of one stretch: each run of set mask bits from half a dot before its first dot to
// half a dot after its last, along the stretch.
void strokeRun(cairo_t* cr, const DotMapping& to, const DotRun& run) {
  const int length = run.length();
  const double steps = std::max(length - 1, 1);
  const double dx = length > 1 ? (run.x1 - run.x0) / steps : 1;
  const double dy = length > 1 ? (run.y1 - run.y0) / steps : 0;
  const auto moveOrLine = [&](double t, bool move) {
    const double px = to.x(run.x0 + 0.5 + dx * t), py = to.y(run.y0 + 0.5 + dy * t);
    move ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
  };
  for (int j = 0; j < length;) {
    if (!run.dotSet(j)) {
      ++j;
      continue;
    }
    int last = j;
    while (last + 1 < length && run.dotSet(last + 1)) ++last;
    moveOrLine(j - 0.5, true);
    moveOrLine(last + 0.5, false);
    j = last + 1;
  }
  cairo_stroke(cr);
}

// The chart square, for clipping the filter outlines: the frame's box, from centre to centre of
// its dots, in the page's units; none when nothing is a frame.
std::optional<PictureBox> frameBox(const std::vector<DrawnElement>& list, const DotMapping& to) {
  for (const DrawnElement& e : list) {
    if (e.kind != DrawnElement::Kind::Box || e.tag.role != DrawRole::Frame) continue;
    if (!std::isfinite(e.dot1.x + e.dot1.y + e.dot2.x + e.dot2.y)) return {};
    const double left = to.x(std::min(e.dot1.x, e.dot2.x) + 0.5);
    const double right = to.x(std::max(e.dot1.x, e.dot2.x) + 0.5);
    const double top = to.y(std::min(e.dot1.y, e.dot2.y) + 0.5);
    const double bottom = to.y(std::max(e.dot1.y, e.dot2.y) + 0.5);
    return PictureBox{left, top, right - left, bottom - top};
  }
  return {};
}

void drawStrokes(cairo_t* cr, const std::optional<PictureBox>& frame, const DrawnElement& e,
                 const DotMapping& to) {
  cairo_save(cr);
  if (e.tag.role == DrawRole::FilterOutline && frame) {
    cairo_rectangle(cr, frame->x, frame->y, frame->width, frame->height);
    cairo_clip(cr);
  }
  setColour(cr, chartInk(e));
  cairo_set_line_width(cr, chartLineWidth(e) * to.sx);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (int i = 0; i < e.runCount; ++i) strokeRun(cr, to, e.runs[static_cast<std::size_t>(i)]);
  cairo_restore(cr);
}

// A shaded area, clipped to the chart square like the outlines. Its corners are dot coordinates
// as mapped, unrounded; a dot's centre lies half a dot on, as for the lines.
void drawFill(cairo_t* cr, const std::optional<PictureBox>& frame, const DrawnElement& e,
              const DotMapping& to) {
  cairo_save(cr);
  if (frame) {
    cairo_rectangle(cr, frame->x, frame->y, frame->width, frame->height);
    cairo_clip(cr);
  }
  for (std::size_t i = 0; i < e.corners.size(); ++i) {
    const double x = to.x(e.corners[i].x + 0.5), y = to.y(e.corners[i].y + 0.5);
    i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  setColour(cr, chartInk(e));
  cairo_fill(cr);
  cairo_restore(cr);
}

// The monospace font scaled so that one glyph's advance is one cell wide.
struct CellFont {
  double baseline;  // below the cell's top
};

CellFont setCellFont(cairo_t* cr, const DotMapping& to) {
  selectMonospace(cr);
  cairo_set_font_size(cr, 1);
  cairo_text_extents_t glyph;
  cairo_text_extents(cr, "0", &glyph);
  const double cellWidth = kCellDots * to.sx;
  const double cellHeight = kCellDots * to.sy;
  const double advance = glyph.x_advance > 0 ? glyph.x_advance : 0.6;
  // As wide as the cell, but never taller than it.
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  const double tall = font.ascent + font.descent > 0 ? font.ascent + font.descent : 1.2;
  const double size = std::min(cellWidth / advance, cellHeight / tall);
  cairo_set_font_size(cr, size);
  return {(cellHeight - tall * size) / 2 + font.ascent * size};
}

// Cells written one after another on a row in one colour: blanked together, written as one text
// (which a PDF reader then finds as one word).
std::size_t drawCells(cairo_t* cr, const std::vector<DrawnElement>& list, std::size_t first,
                      const DotMapping& to, const CellFont& font) {
  const DrawnElement& start = list[first];
  const Rgb ink = chartInk(start);
  std::size_t end = first + 1;
  while (end < list.size() && list[end].kind == DrawnElement::Kind::Cell &&
         list[end].row == start.row &&
         list[end].column == start.column + static_cast<int>(end - first) &&
         chartInk(list[end]) == ink) {
    ++end;
  }
  const double left = to.x((start.column - 1) * kCellDots);
  const double top = to.y((start.row - 1) * kCellDots);
  const double width = static_cast<double>(end - first) * kCellDots * to.sx;
  setColour(cr, chart_palette::kPage);
  cairo_rectangle(cr, left, top, width, kCellDots * to.sy);
  cairo_fill(cr);
  std::string text;
  for (std::size_t i = first; i < end; ++i) text += characterUtf8(list[i].ch);
  if (text.find_first_not_of(' ') != std::string::npos) {
    // A glyph reaching past its cell (box drawing, say) is cut there, as the screen's 8x8 is.
    cairo_save(cr);
    cairo_rectangle(cr, left, top, width, kCellDots * to.sy);
    cairo_clip(cr);
    setColour(cr, ink);
    cairo_move_to(cr, left, top + font.baseline);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
  }
  return end;
}

// Rows 2-24 of what is drawn so far move up one text row, row 24 is left blank, row 25 stays.
void scrollRows(cairo_t* cr, const DotMapping& to) {
  cairo_pattern_t* before = cairo_pop_group(cr);
  cairo_push_group(cr);
  const double row = kCellDots * to.sy;
  cairo_save(cr);
  cairo_rectangle(cr, to.x(0), to.y(0), GraphicsScreen::kWidth * to.sx, (kScrollRows - 1) * row);
  cairo_clip(cr);
  cairo_translate(cr, 0, -row);
  cairo_set_source(cr, before);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_rectangle(cr, to.x(0), to.y(0) + kScrollRows * row, GraphicsScreen::kWidth * to.sx, row);
  cairo_clip(cr);
  cairo_set_source(cr, before);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(before);
}

// The legend of a levelled chart's bands, in a box of cells that covers no text: a heading and,
// half a text row each, a short line of each band's ink and its name.
void drawLevelLegend(cairo_t* cr, const DotMapping& to, const GraphicsScreen& screen) {
  const std::vector<std::uint8_t> bands = levelBandsDrawn(screen);
  if (bands.empty()) return;
  const CellBox size = levelLegendSize(bands.size());
  const std::optional<CellBox> place = freeCellBox(screen, size.rows, size.columns);
  if (!place) return;
  const double cellWidth = kCellDots * to.sx;
  const double cellHeight = kCellDots * to.sy;
  const double left = to.x((place->column - 1) * kCellDots);
  const double top = to.y((place->row - 1) * kCellDots);
  const double width = place->columns * cellWidth;
  const double height = place->rows * cellHeight;
  cairo_save(cr);
  setColour(cr, chart_palette::kPage);
  cairo_rectangle(cr, left, top, width, height);
  cairo_fill_preserve(cr);
  setColour(cr, chart_palette::kFrame);
  cairo_set_line_width(cr, 0.5 * to.sx);
  cairo_stroke(cr);
  selectMonospace(cr);
  const double entry = cellHeight / 2;
  cairo_set_font_size(cr, entry * 0.8);
  const double sampleLeft = left + cellWidth / 2;
  const double sampleRight = sampleLeft + 2 * cellWidth;
  const auto baseline = [&](std::size_t i) { return top + entry * (static_cast<double>(i) + 1.8); };
  setColour(cr, chart_palette::kText);
  cairo_move_to(cr, sampleLeft, baseline(0));
  cairo_show_text(cr, "level, dBc");
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const chart_palette::LevelInk ink = chart_palette::levelInk(bands[i]);
    const double y = baseline(i + 1) - entry * 0.3;
    setColour(cr, ink.colour);
    cairo_set_line_width(cr, ink.width * to.sx);
    cairo_move_to(cr, sampleLeft, y);
    cairo_line_to(cr, sampleRight, y);
    cairo_stroke(cr);
    setColour(cr, chart_palette::kText);
    cairo_move_to(cr, sampleRight + cellWidth / 2, baseline(i + 1));
    cairo_show_text(cr, std::string(chart_palette::levelBandName(bands[i])).c_str());
  }
  cairo_restore(cr);
}

void drawScreen(cairo_t* cr, const PictureBox& box, const GraphicsScreen& screen) {
  const DotMapping to{box.x, box.y, box.width / GraphicsScreen::kWidth,
                      box.height / GraphicsScreen::kHeight};
  cairo_rectangle(cr, box.x, box.y, box.width, box.height);
  cairo_clip(cr);
  const CellFont font = setCellFont(cr, to);
  const auto& list = screen.displayList();
  const std::optional<PictureBox> frame = frameBox(list, to);
  // Groups only where a scroll needs them, so that plain charts stay plain vector drawings.
  const bool scrolls = std::any_of(list.begin(), list.end(), [](const DrawnElement& e) {
    return e.kind == DrawnElement::Kind::Scroll;
  });
  if (scrolls) cairo_push_group(cr);
  // Shading first, beneath everything else.
  for (const DrawnElement& e : list) {
    if (e.kind == DrawnElement::Kind::Fill) drawFill(cr, frame, e, to);
  }
  for (std::size_t i = 0; i < list.size();) {
    const DrawnElement& e = list[i];
    switch (e.kind) {
      case DrawnElement::Kind::Cell:
        i = drawCells(cr, list, i, to, font);
        continue;
      case DrawnElement::Kind::Scroll:
        scrollRows(cr, to);
        break;
      case DrawnElement::Kind::Fill:
        break;
      case DrawnElement::Kind::Line:
      case DrawnElement::Kind::Box:
        drawStrokes(cr, frame, e, to);
        break;
    }
    ++i;
  }
  if (scrolls) {
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
  }
  drawLevelLegend(cr, to, screen);
}

Painter chartPainter(const GraphicsScreen& screen) {
  return [&screen](cairo_t* cr, const PictureBox& box) { drawScreen(cr, box, screen); };
}

}  // namespace

Rgb chartInk(const DrawnElement& element) {
  const bool drawing = element.kind == DrawnElement::Kind::Cell || element.on;
  if (!drawing) return chart_palette::kPage;
  if (element.tag.levelBand != 0) return chart_palette::levelInk(element.tag.levelBand).colour;
  if (element.spurOrdinal >= 0) {
    return chart_palette::spurLine(static_cast<std::size_t>(element.spurOrdinal));
  }
  switch (element.tag.role) {
    case DrawRole::Frame:
      return chart_palette::kFrame;
    case DrawRole::Grid:
      return chart_palette::kGrid;
    case DrawRole::FilterOutline:
      return chart_palette::kFilterOutline;
    case DrawRole::FreeBand:
      return chart_palette::kFreeBand;
    case DrawRole::IntrudedBand:
      return chart_palette::kIntrudedBand;
    default:
      return chart_palette::kText;
  }
}

double chartLineWidth(const DrawnElement& element) {
  if (element.tag.role == DrawRole::SpurLine && element.tag.levelBand != 0)
    return chart_palette::levelInk(element.tag.levelBand).width;
  return element.tag.role == DrawRole::Grid ? 0.5 : 1.0;
}

WriteError writeChartPicture(int fd, Format format, PictureSize size,
                             const GraphicsScreen& screen) {
  return writePage(fd, format, size, kChartAspect, chartPainter(screen));
}

WriteError writeChartPictureFile(const std::string& path, Format format, PictureSize size,
                                 const GraphicsScreen& screen) {
  return writePageFile(path, format, size, kChartAspect, chartPainter(screen));
}

Encoded chartPictureBytes(Format format, PictureSize size, const GraphicsScreen& screen) {
  return pageBytes(format, size, kChartAspect, chartPainter(screen));
}

std::vector<std::uint8_t> chartRgba(PictureSize size, const GraphicsScreen& screen) {
  return paintRgba(size, kChartAspect, chartPainter(screen));
}

std::vector<std::uint8_t> chartRgbaFilling(PictureSize size, const GraphicsScreen& screen) {
  if (size.width <= 0 || size.height <= 0) return {};
  return paintRgba(size, static_cast<double>(size.width) / size.height, chartPainter(screen));
}

}  // namespace console::render
