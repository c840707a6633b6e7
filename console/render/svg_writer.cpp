// The SVG writer: one element per item in drawing order (a later one covers an earlier one), the
// clip rectangles as clip paths, numbers with at most two decimals (a hundredth of a pixel).
#include "console/render/svg_writer.h"

#include <charconv>
#include <cmath>
#include <variant>

namespace console::render {
namespace {

// Builds an SVG document by appending to one string, with no element tree in between. The class
// holds that string and the pieces of markup; svgDocument calls them in document order: root
// element, clip paths, page rectangle, then a group holding the items. Items refer to their clip
// paths by index, so the ids written in the definitions and in the items must agree. Some helpers
// leave an element open for the caller to add attributes and close it.
class Svg {
 public:
  std::string text;

  void raw(std::string_view s) { text += s; }

  void number(double value) {
    // The document has to stay readable for a viewer, so an infinity or NaN is written as 0, and
    // so is a number too long for the buffer.
    if (!std::isfinite(value)) value = 0;
    char buffer[40];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (error != std::errc{}) {
      raw("0");
      return;
    }
    // Zeros go first and then a bare point: "12.50" becomes "12.5" and "100.00" becomes "100". The
    // zeros of 100 itself survive because the point stops the loop.
    char* last = end;
    while (last > buffer && last[-1] == '0') --last;
    if (last > buffer && last[-1] == '.') --last;
    std::string_view digits(buffer, static_cast<std::size_t>(last - buffer));
    // A tiny negative such as -0.001 was formatted as "-0.00" and is down to "-0" by now.
    if (digits == "-0" || digits.empty()) digits = "0";
    raw(digits);
  }

  // name="value" with a number.
  void attribute(std::string_view name, double value) {
    raw(" ");
    raw(name);
    raw("=\"");
    number(value);
    raw("\"");
  }

  void colour(std::string_view name, Rgb c) {
    static constexpr char kHex[] = "0123456789abcdef";
    raw(" ");
    raw(name);
    raw("=\"#");
    for (const std::uint8_t v : {c.r, c.g, c.b}) {
      // High four bits first, so 215 gives "d7".
      text += kHex[v >> 4];
      text += kHex[v & 15];
    }
    raw("\"");
  }

  // Meant for text between tags: quotation marks pass unchanged, so it does not suit attribute
  // values. Bytes of multi-byte UTF-8 characters also pass unchanged.
  void escaped(std::string_view s) {
    for (const char c : s) {
      switch (c) {
        case '&':
          raw("&amp;");
          break;
        case '<':
          raw("&lt;");
          break;
        case '>':
          raw("&gt;");
          break;
        default:
          text += c;
      }
    }
  }

  // A rectangle's x, y, width and height attributes.
  void box(const PageRect& r) {
    attribute("x", r.x);
    attribute("y", r.y);
    attribute("width", r.width);
    attribute("height", r.height);
  }

  // Leaves the element open: a clip path closes it at once, the page background adds its fill
  // first.
  void rect(const PageRect& r) {
    raw("<rect");
    box(r);
  }

  // The opening of an item's element: its name, class and clip.
  void open(std::string_view element, const Item& item) {
    raw("<");
    raw(element);
    raw(" class=\"");
    raw(roleName(item.role));
    raw("\"");
    // A negative index means no clip of its own. Otherwise the reference must match the "c" ids
    // that svgDocument writes.
    if (item.clip >= 0) {
      raw(" clip-path=\"url(#c");
      number(item.clip);
      raw(")\"");
    }
  }

  void stroke(const Item& item, const Stroke& s) {
    open("path", item);
    raw(" d=\"");
    for (std::size_t i = 0; i < s.points.size(); ++i) {
      const PagePoint& p = s.points[i];
      if (i == 0) {
        // H and V are absolute and keep the other coordinate from the previous point. The
        // comparison is exact, before rounding to two decimals, so a y going from 10 to 10.001
        // still takes an L. A repeated point becomes an H to the same x.
        raw("M");
      } else if (p.y == s.points[i - 1].y) {
        raw("H");
        number(p.x);
        continue;
      } else if (p.x == s.points[i - 1].x) {
        raw("V");
        number(p.y);
        continue;
      } else {
        raw("L");
      }
      number(p.x);
      raw(" ");
      number(p.y);
    }
    if (s.closed) raw("Z");
    raw("\"");
    // No fill is given here: the path inherits fill="none" from the group, without which viewers
    // would fill the shape in black.
    colour("stroke", item.colour);
    attribute("stroke-width", s.width);
    if (!s.dashes.empty()) {
      raw(" stroke-dasharray=\"");
      for (std::size_t i = 0; i < s.dashes.size(); ++i) {
        if (i > 0) raw(" ");
        number(s.dashes[i]);
      }
      raw("\"");
      // An offset shifts the dash pattern, so it is written only along with one.
      if (s.dashOffset != 0) attribute("stroke-dashoffset", s.dashOffset);
    }
    if (s.roundJoins) raw(" stroke-linejoin=\"round\"");
    raw("/>\n");
  }

  void fill(const Item& item, const Fill& f) {
    open("rect", item);
    box(f.rect);
    colour("fill", item.colour);
    raw("/>\n");
  }

  void area(const Item& item, const Area& a) {
    open("path", item);
    raw(" d=\"");
    for (std::size_t i = 0; i < a.corners.size(); ++i) {
      raw(i == 0 ? "M" : "L");
      number(a.corners[i].x);
      raw(" ");
      number(a.corners[i].y);
    }
    raw("Z\"");
    colour("fill", item.colour);
    raw("/>\n");
  }

  void disc(const Item& item, const Disc& d) {
    open("circle", item);
    attribute("cx", d.centre.x);
    attribute("cy", d.centre.y);
    attribute("r", d.radius);
    colour("fill", item.colour);
    raw("/>\n");
  }

  void words(const Item& item, const Text& t) {
    open("text", item);
    attribute("x", t.at.x);
    attribute("y", t.at.y);
    attribute("font-size", t.size);
    colour("fill", item.colour);
    // The remaining anchor needs no attribute, as SVG starts a text at its x by default.
    if (t.anchor == Anchor::Middle) raw(" text-anchor=\"middle\"");
    if (t.anchor == Anchor::End) raw(" text-anchor=\"end\"");
    // Turning about the text's own anchor point keeps that point in place; about the default
    // origin the text would swing across the page. Angles are in degrees, and -90 reads upwards.
    if (t.angle != 0) {
      raw(" transform=\"rotate(");
      number(t.angle);
      raw(" ");
      number(t.at.x);
      raw(" ");
      number(t.at.y);
      raw(")\"");
    }
    raw(">");
    escaped(t.utf8);
    raw("</text>\n");
  }
};

}  // namespace

std::string svgDocument(const Drawing& drawing) {
  Svg svg;
  // An estimate to save reallocations; longer documents simply grow.
  svg.text.reserve(128 * drawing.items.size() + 1024);
  svg.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"");
  svg.attribute("width", drawing.width);
  svg.attribute("height", drawing.height);
  svg.raw(" viewBox=\"0 0 ");
  svg.number(drawing.width);
  svg.raw(" ");
  svg.number(drawing.height);
  // Preserving space keeps runs of blanks inside the texts, which would otherwise collapse to one.
  svg.raw("\" xml:space=\"preserve\">\n<defs>");
  const bool bounded = !drawing.bounds.empty();
  if (bounded) {
    svg.raw("<clipPath id=\"bounds\">");
    svg.rect(drawing.bounds);
    svg.raw("/></clipPath>");
  }
  for (std::size_t i = 0; i < drawing.clips.size(); ++i) {
    svg.raw("<clipPath id=\"c");
    // A whole number prints without decimals, so the ids are c0, c1 and so on, the same form an
    // item's reference takes.
    svg.number(static_cast<double>(i));
    svg.raw("\">");
    svg.rect(drawing.clips[i]);
    svg.raw("/></clipPath>");
  }
  svg.raw("</defs>\n");
  // Drawn before the group and outside it, so the page colour lies under the items and still
  // covers the whole page when bounds clip them.
  svg.rect({0, 0, drawing.width, drawing.height});
  svg.colour("fill", drawing.page);
  svg.raw("/>\n<g font-family=\"");
  svg.raw(kMonoFamily);
  svg.raw(", monospace\" fill=\"none\"");
  // The bounds apply to the group, so an item with its own clip shows only where both rectangles
  // overlap.
  if (bounded) svg.raw(" clip-path=\"url(#bounds)\"");
  svg.raw(">\n");
  for (const Item& item : drawing.items) {
    std::visit(
        [&](const auto& shape) {
          using Shape = std::decay_t<decltype(shape)>;
          if constexpr (std::is_same_v<Shape, Stroke>) {
            svg.stroke(item, shape);
          } else if constexpr (std::is_same_v<Shape, Fill>) {
            svg.fill(item, shape);
          } else if constexpr (std::is_same_v<Shape, Area>) {
            svg.area(item, shape);
          } else if constexpr (std::is_same_v<Shape, Disc>) {
            svg.disc(item, shape);
          } else {
            // Takes the alternative not named above, the text. A new kind of shape needs its own
            // branch before this one.
            svg.words(item, shape);
          }
        },
        item.shape);
  }
  svg.raw("</g>\n</svg>\n");
  // A member is not moved implicitly on return; without the move the whole document would be
  // copied.
  return std::move(svg.text);
}

// The document is complete in memory before the first byte is written.
WriteError writeSvg(int fd, const Drawing& drawing) {
  return writeBytes(fd, svgDocument(drawing));
}

}  // namespace console::render
