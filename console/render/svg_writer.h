// A picture's description as an SVG document, written directly: texts as <text> elements in the
// monospace font (DejaVu Sans Mono, then the generic monospace), so that a reader can select and
// search them and an editor can change them; strokes as <path> elements with their dash pattern,
// filled rectangles as <rect>, areas
// as filled <path>, discs as <circle>; each element's role as its class. Needs no
// drawing library.
#pragma once

#include <string>

#include "console/render/drawing.h"
#include "console/render/picture.h"

namespace console::render {

std::string svgDocument(const Drawing& drawing);

// Writes the document to the open descriptor, which stays open.
WriteError writeSvg(int fd, const Drawing& drawing);

}  // namespace console::render
