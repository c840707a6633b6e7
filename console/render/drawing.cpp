// The drawing description's helpers: rectangles, role names, text advances, mask dashes.
#include "console/render/drawing.h"

#include <algorithm>

namespace console::render {

// Rectangles that only touch or lie apart give one of zero width and height, never a negative
// size.
PageRect intersection(const PageRect& a, const PageRect& b) {
  const double left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const double right = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
  if (!(right > left && bottom > top)) return {left, top, 0, 0};
  return {left, top, right - left, bottom - top};
}

// The side that runs out first sets the scale, and the rest is split evenly. A 1600 by 1200 page
// at aspect 1.6 gives a box of 1600 by 1000 with 100 above and below.
PictureBox fitPicture(PictureSize page, double aspect) {
  const double width = page.width;
  const double height = page.height;
  if (width >= height * aspect) {
    return {(width - height * aspect) / 2, 0, height * aspect, height};
  }
  return {0, (height - width / aspect) / 2, width, width / aspect};
}

Drawing fittedDrawing(PictureSize page, double aspect) {
  Drawing drawing;
  drawing.width = page.width;
  drawing.height = page.height;
  drawing.bounds = fitPicture(page, aspect);
  return drawing;
}

std::string_view roleName(ItemRole role) {
  switch (role) {
    case ItemRole::Frame:
      return "frame";
    case ItemRole::Grid:
      return "grid";
    case ItemRole::FilterOutline:
      return "filter";
    case ItemRole::SpurLine:
      return "spur";
    case ItemRole::Label:
      return "label";
    case ItemRole::Blank:
      return "blank";
    case ItemRole::Heading:
      return "heading";
    case ItemRole::Scale:
      return "scale";
    case ItemRole::Legend:
      return "legend";
    case ItemRole::Curve:
      return "curve";
    case ItemRole::Marker:
      return "marker";
    case ItemRole::Reference:
      return "reference";
    case ItemRole::FreeBand:
      return "free";
    case ItemRole::IntrudedBand:
      return "intruded";
    case ItemRole::Text:
      break;
  }
  return "text";
}

// Items hold the returned index, so clips may be appended but not removed or reordered.
int Drawing::addClip(const PageRect& rect) {
  clips.push_back(rect);
  return static_cast<int>(clips.size()) - 1;
}

double textAdvance(std::string_view utf8, double size) {
  // Continuation bytes (10xxxxxx) start no code point.
  const auto points = std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  return static_cast<double>(points) * kMonoAdvance * size;
}

MaskDashes maskDashes(std::uint16_t mask, double step) {
  // These masks have no change from clear to set, so the search for a start below would never end.
  if (mask == 0xFFFF || mask == 0) return {};
  // Slot 0 is the mask's highest bit, and slots wrap round after 15, so start + 15 means the slot
  // before start.
  const auto slotSet = [mask](int slot) { return ((mask >> (15 - (slot & 15))) & 1) != 0; };
  // The pattern starts with a dash: at a set slot after a clear one.
  int start = 0;
  while (!(slotSet(start) && !slotSet(start + 15))) ++start;
  MaskDashes out;
  // Starting on a change makes the 16 slots end on one too, so dashes and gaps alternate in pairs.
  // Mask 0x0FF0 starts at slot 4 and gives a dash of 8 steps and a gap of 8.
  for (int slot = start; slot < start + 16;) {
    const bool set = slotSet(slot);
    int end = slot + 1;
    while (end < start + 16 && slotSet(end) == set) ++end;
    out.dashes.push_back((end - slot) * step);
    slot = end;
  }
  // Moves into the pattern so that the line begins at slot 0: for 0x0FF0 the offset is 12 steps,
  // leaving 4 clear ones before the dash. The remainder turns 16 into 0 when the start is slot 0.
  out.offset = ((16 - start) % 16) * step;
  return out;
}

}  // namespace console::render
