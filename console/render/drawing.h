// A picture as one description: a page and the items drawn on it in order, in the page's units
// (pixels for PNG and SVG, points for PDF). The chart and the Bode plot are turned into a
// Drawing once; the SVG writer and the cairo outputs (PDF, PNG, the terminal's pixels) all draw
// that same Drawing, so that the outputs cannot drift apart. Nothing here needs cairo.
//
// Each item carries its role (what it shows: a spur line, the frame, a curve...), its colour and
// its shape. The outputs draw every role alike from the item's own colour, width and dashes; the
// role is for a reader of the SVG (its class) and for the builders, which choose colour and
// width by role in one place, so that a new role is a new name and a new entry there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/model/chart_palette.h"
#include "console/render/picture.h"

namespace console::render {

struct PagePoint {
  double x = 0;
  double y = 0;
};

struct PageRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  bool empty() const { return !(width > 0 && height > 0); }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
};

// The part of both rectangles; empty when they do not overlap.
PageRect intersection(const PageRect& a, const PageRect& b);

// Where the picture lies on the page, in the page's units.
using PictureBox = PageRect;

// The largest box of the given width-to-height aspect within the page, centred on it.
PictureBox fitPicture(PictureSize page, double aspect);

enum class ItemRole : std::uint8_t {
  Frame,          // the chart square, a panel's border
  Grid,           // grid lines
  FilterOutline,  // a filter's pass band
  SpurLine,       // a spur product's line
  Label,          // the letter at either end of a spur line
  Blank,          // the page colour laid under a run of text cells
  Heading,        // titles and captions
  Scale,          // scale numbers and axis names
  Legend,         // legend entries and their frame
  Curve,          // a plotted response
  Marker,         // a margin's line, bar, dot and text
  Reference,      // a reference line (0 dB, -180 degrees)
  FreeBand,       // a shaded area where no spur intrudes
  IntrudedBand,   // a shaded area where spurs intrude
  Text,           // any other text
};

// The role's name in the SVG: "frame", "spur", ...
std::string_view roleName(ItemRole role);

// A line through the points (at least two), with butt ends. Dashes are lengths along the line,
// on, off, on, off, ...; empty: solid. dashOffset is how far into the pattern the first point
// lies.
struct Stroke {
  std::vector<PagePoint> points;
  double width = 1;
  std::vector<double> dashes;
  double dashOffset = 0;
  bool closed = false;      // back to the first point, joined there
  bool roundJoins = false;  // mitred otherwise
};

struct Fill {
  PageRect rect;
};

// A filled polygon, its corners in order round it.
struct Area {
  std::vector<PagePoint> corners;
};

struct Disc {
  PagePoint centre;
  double radius = 0;
};

enum class Anchor : std::uint8_t { Start, Middle, End };

// Text in the monospace font (kMonoFamily, then the generic monospace) at the given size (its
// em in page units), `at` on the baseline at the text's start, middle or end, turned by `angle`
// degrees about `at` (negative: anticlockwise on the page, reading upwards).
struct Text {
  PagePoint at;
  std::string utf8;
  double size = 0;
  Anchor anchor = Anchor::Start;
  double angle = 0;
};

struct Item {
  ItemRole role = ItemRole::Text;
  Rgb colour;
  int clip = -1;  // an index into Drawing::clips; -1: none
  std::variant<Stroke, Fill, Area, Disc, Text> shape;
};

struct Drawing {
  double width = 0;  // the page
  double height = 0;
  Rgb page = chart_palette::kPage;
  // Where anything is drawn at all (the picture's box on the page); empty: the whole page.
  PageRect bounds;
  std::vector<PageRect> clips;
  std::vector<Item> items;

  // The index of a clip rectangle for the items.
  int addClip(const PageRect& rect);
};

// An empty drawing of the page, bounded by the largest box of the given aspect within it
// (fitPicture).
Drawing fittedDrawing(PictureSize page, double aspect);

// DejaVu Sans Mono: the family the texts ask for, and its metrics per unit of font size (every
// glyph advances the same).
inline constexpr std::string_view kMonoFamily = "DejaVu Sans Mono";
inline constexpr double kMonoAdvance = 1233.0 / 2048;
inline constexpr double kMonoAscent = 1901.0 / 2048;
inline constexpr double kMonoDescent = 483.0 / 2048;

// How far a text in the monospace font advances at the given size: its code points times the
// advance.
double textAdvance(std::string_view utf8, double size);

// The dashes of a 16-bit dash mask laid along a line whose dot steps are `step` long, for a
// stroke that starts half a step before the first dot: bit 15 decides the first dot, bit 14 the
// next and so on, wrapping after 16. Solid for 0xFFFF; nothing to draw for 0 (check first).
struct MaskDashes {
  std::vector<double> dashes;
  double offset = 0;
};
MaskDashes maskDashes(std::uint16_t mask, double step);

}  // namespace console::render
