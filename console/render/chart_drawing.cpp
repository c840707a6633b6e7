// Describing a display list: dot coordinates scaled into the picture's box (dot centres at half
// dots), each stretch of a line one stroke with the dashes its mask gives, text cells blanked and
// written in DejaVu Sans Mono at one glyph a cell. A scroll of the text rows moves what was drawn
// before it, as it moved the bitmap.
#include "console/render/chart_drawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>
#include <variant>

#include "console/model/cell_render.h"
#include "console/model/level_legend.h"

namespace console::render {
namespace {

constexpr int kCellDots = 8;

// Dot coordinates to the page: dot (x, y) covers [x, x + 1) by [y, y + 1) scaled.
struct DotMapping {
  double x0, y0, sx, sy;
  double x(double dotX) const { return x0 + dotX * sx; }
  double y(double dotY) const { return y0 + dotY * sy; }
};

ItemRole itemRole(const DrawnElement& element) {
  switch (element.tag.role) {
    case DrawRole::Frame:
      return ItemRole::Frame;
    case DrawRole::Grid:
      return ItemRole::Grid;
    case DrawRole::FilterOutline:
      return ItemRole::FilterOutline;
    case DrawRole::SpurLine:
      return ItemRole::SpurLine;
    case DrawRole::Label:
      return ItemRole::Label;
    case DrawRole::Heading:
      return ItemRole::Heading;
    case DrawRole::Scale:
      return ItemRole::Scale;
    case DrawRole::Legend:
      return ItemRole::Legend;
    case DrawRole::FreeBand:
      return ItemRole::FreeBand;
    case DrawRole::IntrudedBand:
      return ItemRole::IntrudedBand;
    case DrawRole::Other:
      break;
  }
  return ItemRole::Text;
}

// One stretch as one stroke from half a dot before its first dot to half a dot after its last,
// dashed as its mask sets the dots.
void addRun(Drawing& drawing, const DotMapping& to, const DotRun& run, const Item& style,
            double width) {
  if (run.mask == 0) return;
  const int length = run.length();
  const double steps = std::max(length - 1, 1);
  const double dx = length > 1 ? (run.x1 - run.x0) / steps : 1;
  const double dy = length > 1 ? (run.y1 - run.y0) / steps : 0;
  const auto at = [&](double t) {
    return PagePoint{to.x(run.x0 + 0.5 + dx * t), to.y(run.y0 + 0.5 + dy * t)};
  };
  const MaskDashes dashes = maskDashes(run.mask, std::hypot(dx * to.sx, dy * to.sy));
  Item item = style;
  Stroke stroke;
  stroke.points = {at(-0.5), at(length - 0.5)};
  stroke.width = width;
  stroke.dashes = dashes.dashes;
  stroke.dashOffset = dashes.offset;
  item.shape = std::move(stroke);
  drawing.items.push_back(std::move(item));
}

// The chart square, for clipping the filter outlines: inside the frame's box, whose lines run
// through the centres of its dots, in the page's units; none when nothing is a frame. The
// outlines stop at the frame's lines, which stay black.
std::optional<PageRect> frameBox(const std::vector<DrawnElement>& list, const DotMapping& to) {
  for (const DrawnElement& e : list) {
    if (e.kind != DrawnElement::Kind::Box || e.tag.role != DrawRole::Frame) continue;
    if (!std::isfinite(e.dot1.x + e.dot1.y + e.dot2.x + e.dot2.y)) return {};
    const double inset = chartLineWidth(e) * to.sx / 2;
    const double left = to.x(std::min(e.dot1.x, e.dot2.x) + 0.5) + inset;
    const double right = to.x(std::max(e.dot1.x, e.dot2.x) + 0.5) - inset;
    const double top = to.y(std::min(e.dot1.y, e.dot2.y) + 0.5) + inset;
    const double bottom = to.y(std::max(e.dot1.y, e.dot2.y) + 0.5) - inset;
    return PageRect{left, top, right - left, bottom - top};
  }
  return {};
}

void addStrokes(Drawing& drawing, int frameClip, const DrawnElement& e, const DotMapping& to) {
  Item style;
  style.role = itemRole(e);
  style.colour = chartInk(e);
  if (e.tag.role == DrawRole::FilterOutline) style.clip = frameClip;
  const double width = chartLineWidth(e) * to.sx;
  for (int i = 0; i < e.runCount; ++i) {
    addRun(drawing, to, e.runs[static_cast<std::size_t>(i)], style, width);
  }
}

// A shaded area, clipped to the chart square like the outlines. Its corners are dot coordinates
// as mapped, unrounded; a dot's centre lies half a dot on, as for the lines.
void addFill(Drawing& drawing, int frameClip, const DrawnElement& e, const DotMapping& to) {
  Area area;
  for (const Point& corner : e.corners) {
    area.corners.push_back({to.x(corner.x + 0.5), to.y(corner.y + 0.5)});
  }
  drawing.items.push_back({itemRole(e), chartInk(e), frameClip, std::move(area)});
}

// The monospace font scaled so that one glyph's advance is one cell wide, but never taller than
// the cell.
struct CellFont {
  double size;
  double baseline;  // below the cell's top
};

CellFont cellFont(const DotMapping& to) {
  const double cellWidth = kCellDots * to.sx;
  const double cellHeight = kCellDots * to.sy;
  const double tall = kMonoAscent + kMonoDescent;
  const double size = std::min(cellWidth / kMonoAdvance, cellHeight / tall);
  return {size, (cellHeight - tall * size) / 2 + kMonoAscent * size};
}

// Box drawing and block characters (code page 437's 176-223) reach the edges of their cells, and
// may reach past them in the font: those are cut at their cells, as the screen's 8x8 are.
bool reachesPastItsCell(unsigned char ch) {
  return ch >= 176 && ch <= 223;
}

// Cells written one after another on a row in one colour: blanked together, written as one text
// (which a reader then finds as one word), its blanks at either end left out.
std::size_t addCells(Drawing& drawing, const std::vector<DrawnElement>& list, std::size_t first,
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
  const double cellWidth = kCellDots * to.sx;
  const PageRect cells{left, top, static_cast<double>(end - first) * cellWidth, kCellDots * to.sy};
  drawing.items.push_back({ItemRole::Blank, chart_palette::kPage, -1, Fill{cells}});
  std::size_t inked = first, inkedEnd = end;
  while (inked < inkedEnd && list[inked].ch == ' ') ++inked;
  while (inkedEnd > inked && list[inkedEnd - 1].ch == ' ') --inkedEnd;
  if (inked == inkedEnd) return end;
  std::string text;
  bool cut = false;
  for (std::size_t i = inked; i < inkedEnd; ++i) {
    text += characterUtf8(list[i].ch);
    cut = cut || reachesPastItsCell(list[i].ch);
  }
  const PagePoint at{left + static_cast<double>(inked - first) * cellWidth, top + font.baseline};
  drawing.items.push_back({itemRole(start), ink, cut ? drawing.addClip(cells) : -1,
                           Text{at, std::move(text), font.size}});
  return end;
}

// Where an item may leave ink, roughly: enough to tell which text rows it reaches.
PageRect reach(const Item& item) {
  if (const auto* s = std::get_if<Stroke>(&item.shape)) {
    double left = s->points[0].x, right = left, top = s->points[0].y, bottom = top;
    for (const PagePoint& p : s->points) {
      left = std::min(left, p.x), right = std::max(right, p.x);
      top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    const double half = s->width / 2;
    return {left - half, top - half, right - left + s->width, bottom - top + s->width};
  }
  if (const auto* f = std::get_if<Fill>(&item.shape)) return f->rect;
  if (const auto* a = std::get_if<Area>(&item.shape)) {
    double left = a->corners[0].x, right = left, top = a->corners[0].y, bottom = top;
    for (const PagePoint& p : a->corners) {
      left = std::min(left, p.x), right = std::max(right, p.x);
      top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
  }
  if (const auto* d = std::get_if<Disc>(&item.shape)) {
    return {d->centre.x - d->radius, d->centre.y - d->radius, 2 * d->radius, 2 * d->radius};
  }
  const auto& t = std::get<Text>(item.shape);
  return {t.at.x, t.at.y - kMonoAscent * t.size, textAdvance(t.utf8, t.size),
          (kMonoAscent + kMonoDescent) * t.size};
}

void moveBy(Item& item, double dy) {
  std::visit(
      [dy](auto& shape) {
        using Shape = std::decay_t<decltype(shape)>;
        if constexpr (std::is_same_v<Shape, Stroke>) {
          for (PagePoint& p : shape.points) p.y += dy;
        } else if constexpr (std::is_same_v<Shape, Fill>) {
          shape.rect.y += dy;
        } else if constexpr (std::is_same_v<Shape, Area>) {
          for (PagePoint& p : shape.corners) p.y += dy;
        } else if constexpr (std::is_same_v<Shape, Disc>) {
          shape.centre.y += dy;
        } else {
          shape.at.y += dy;
        }
      },
      item.shape);
}

// Rows 2-24 of what is drawn so far move up one text row, row 24 is left blank, row 25 stays:
// each item so far is kept, moved up, where it lay in rows 2-24, and kept where it lay in row 25.
void scrollRows(Drawing& drawing, const DotMapping& to) {
  const double row = kCellDots * to.sy;
  const double width = GraphicsScreen::kWidth * to.sx;
  const PageRect moved{to.x(0), to.y(0), width, (kScrollRows - 1) * row};
  const PageRect kept{to.x(0), to.y(0) + kScrollRows * row, width, row};
  std::vector<Item> before;
  before.swap(drawing.items);
  for (const Item& item : before) {
    const PageRect own = item.clip >= 0 ? drawing.clips[static_cast<std::size_t>(item.clip)]
                                        : PageRect{-1e300, -1e300, 2e300, 2e300};
    Item up = item;
    moveBy(up, -row);
    const PageRect upClip = intersection({own.x, own.y - row, own.width, own.height}, moved);
    if (!intersection(upClip, reach(up)).empty()) {
      up.clip = drawing.addClip(upClip);
      drawing.items.push_back(std::move(up));
    }
    const PageRect stayClip = intersection(own, kept);
    if (!intersection(stayClip, reach(item)).empty()) {
      drawing.items.push_back(item);
      drawing.items.back().clip = drawing.addClip(stayClip);
    }
  }
}

// The legend of a levelled chart's bands, in a box of cells that covers no text: a heading and,
// half a text row each, a short line of each band's ink and its name.
void addLevelLegend(Drawing& drawing, const DotMapping& to, const GraphicsScreen& screen) {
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
  drawing.items.push_back(
      {ItemRole::Blank, chart_palette::kPage, -1, Fill{{left, top, width, height}}});
  Stroke box;
  box.points = {
      {left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
  box.width = 0.5 * to.sx;
  box.closed = true;
  drawing.items.push_back({ItemRole::Legend, chart_palette::kFrame, -1, std::move(box)});
  const double entry = cellHeight / 2;
  const double textSize = entry * 0.8;
  const double sampleLeft = left + cellWidth / 2;
  const double sampleRight = sampleLeft + 2 * cellWidth;
  const auto baseline = [&](std::size_t i) { return top + entry * (static_cast<double>(i) + 1.8); };
  drawing.items.push_back({ItemRole::Legend, chart_palette::kText, -1,
                           Text{{sampleLeft, baseline(0)}, "level, dBc", textSize}});
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const chart_palette::LevelInk ink = chart_palette::levelInk(bands[i]);
    const double y = baseline(i + 1) - entry * 0.3;
    Stroke sample;
    sample.points = {{sampleLeft, y}, {sampleRight, y}};
    sample.width = ink.width * to.sx;
    drawing.items.push_back({ItemRole::Legend, ink.colour, -1, std::move(sample)});
    drawing.items.push_back({ItemRole::Legend, chart_palette::kText, -1,
                             Text{{sampleRight + cellWidth / 2, baseline(i + 1)},
                                  std::string(chart_palette::levelBandName(bands[i])),
                                  textSize}});
  }
}

Drawing drawScreen(PictureSize page, double aspect, const GraphicsScreen& screen) {
  Drawing drawing = fittedDrawing(page, aspect);
  const PictureBox box = drawing.bounds;
  const DotMapping to{box.x, box.y, box.width / GraphicsScreen::kWidth,
                      box.height / GraphicsScreen::kHeight};
  const CellFont font = cellFont(to);
  const auto& list = screen.displayList();
  drawing.items.reserve(2 * list.size());
  const std::optional<PageRect> frame = frameBox(list, to);
  const int frameClip = frame ? drawing.addClip(*frame) : -1;  // -1: no frame to clip to
  // Shading first, beneath everything else.
  for (const DrawnElement& e : list) {
    if (e.kind == DrawnElement::Kind::Fill) addFill(drawing, frameClip, e, to);
  }
  for (std::size_t i = 0; i < list.size();) {
    const DrawnElement& e = list[i];
    switch (e.kind) {
      case DrawnElement::Kind::Cell:
        i = addCells(drawing, list, i, to, font);
        continue;
      case DrawnElement::Kind::Scroll:
        scrollRows(drawing, to);
        break;
      case DrawnElement::Kind::Fill:
        break;
      case DrawnElement::Kind::Line:
      case DrawnElement::Kind::Box:
        addStrokes(drawing, frameClip, e, to);
        break;
    }
    ++i;
  }
  addLevelLegend(drawing, to, screen);
  return drawing;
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

Drawing chartDrawing(PictureSize size, const GraphicsScreen& screen) {
  return drawScreen(size, kChartAspect, screen);
}

Drawing chartDrawingFilling(PictureSize size, const GraphicsScreen& screen) {
  if (size.width <= 0 || size.height <= 0) return {};
  return drawScreen(size, static_cast<double>(size.width) / size.height, screen);
}

}  // namespace console::render
