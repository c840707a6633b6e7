// The page a picture is drawn on, for the renderers: the picture's aspect fitted into the page and
// centred on white, and the page written to a file in one of the formats or to a pixel buffer.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "console/model/chart_palette.h"
#include "console/render/picture.h"
#include "console/render/picture_module.h"

namespace console::render {

// Where the picture lies on the page, in the page's units.
struct PictureBox {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// Draws the picture into the box; the page is white already.
using Painter = std::function<void(cairo_t*, const PictureBox&)>;

// The largest box of the given width-to-height aspect within the page, centred on it.
PictureBox fitPicture(PictureSize page, double aspect);

// Writes the page to the open descriptor, which stays open.
WriteError writePage(int fd, Format format, PictureSize page, double aspect, const Painter& paint);

// The page's bytes in the format, or cairo's reason for failing.
Encoded pageBytes(Format format, PictureSize page, double aspect, const Painter& paint);

// Creates or truncates the file and writes the page to it.
WriteError writePageFile(const std::string& path, Format format, PictureSize page, double aspect,
                         const Painter& paint);

// The page as 8-bit RGBA, row by row from the top, width * 4 bytes a row, all opaque.
std::vector<std::uint8_t> paintRgba(PictureSize page, double aspect, const Painter& paint);

// Frees what cairo and fontconfig keep for the whole process (font caches, the default
// configuration), so that a leak check at exit sees nothing of theirs. Call with no picture being
// drawn; drawing afterwards sets them up again.
void releaseStaticData();

// A colour as cairo takes it.
void setColour(cairo_t* cr, Rgb colour);

// DejaVu Sans Mono, its advances unhinted so that they scale exactly with the size.
void selectMonospace(cairo_t* cr);

}  // namespace console::render
