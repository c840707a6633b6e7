// The cairo outputs: a picture's description drawn item by item, PDF through cairo's stream
// surface into memory, PNG through libpng from the drawn pixels, and pixel buffers.
#include "console/render/module/picture_page.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>
#include <variant>

#include "console/render/module/png_writer.h"
#include "console/render/svg_writer.h"

namespace console::render {
namespace {

// The bytes a stream surface writes, and whether memory ran out for them.
struct Sink {
  std::string* bytes;
  bool exhausted = false;
};

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<Sink*>(closure);
  // No exception may pass through cairo's C frames.
  try {
    sink->bytes->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    sink->exhausted = true;
    return CAIRO_STATUS_NO_MEMORY;
  }
  return CAIRO_STATUS_SUCCESS;
}

void setColour(cairo_t* cr, Rgb colour) {
  cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
}

// DejaVu Sans Mono, its advances unhinted so that they scale exactly with the size.
void selectMonospace(cairo_t* cr) {
  const std::string family(kMonoFamily);
  cairo_select_font_face(cr, family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// A line snapped to whole pixels: its points, its width and its dashes' offset.
struct Snapped {
  std::vector<PagePoint> points;
  double width;
  double dashOffset;
};

bool axisAligned(const std::vector<PagePoint>& points) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (points[i].x != points[i - 1].x && points[i].y != points[i - 1].y) return false;
  }
  return true;
}

// Horizontal and vertical lines: a whole number of pixels wide, their edges on pixel edges, their
// ends at pixel edges; the dashes stay where they were on the page. A coordinate that a side
// keeps constant is snapped across that side, the others to the nearest pixel edge.
Snapped snapAxisAligned(const Stroke& s) {
  const double width = std::max(1.0, std::round(s.width));
  const bool odd = std::fmod(width, 2) == 1;
  const auto across = [odd](double v) { return odd ? std::floor(v) + 0.5 : std::round(v); };
  const std::size_t count = s.points.size();
  Snapped out{s.points, width, s.dashOffset};
  for (std::size_t i = 0; i < count; ++i) {
    const PagePoint& p = s.points[i];
    bool horizontal = false, vertical = false;
    const auto side = [&](std::size_t j) {
      const PagePoint& q = s.points[j];
      horizontal = horizontal || (q.y == p.y && q.x != p.x);
      vertical = vertical || (q.x == p.x && q.y != p.y);
    };
    if (i > 0) side(i - 1);
    if (i + 1 < count) side(i + 1);
    if (s.closed) side(i == 0 ? count - 1 : (i + 1) % count);
    out.points[i].x = vertical ? across(p.x) : std::round(p.x);
    out.points[i].y = horizontal ? across(p.y) : std::round(p.y);
  }
  // The first point moved along the line: the pattern moves with it.
  const PagePoint& a = s.points[0];
  const PagePoint& b = s.points[1];
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  if (length > 0) {
    const double along =
        ((out.points[0].x - a.x) * (b.x - a.x) + (out.points[0].y - a.y) * (b.y - a.y)) / length;
    out.dashOffset += along;
  }
  return out;
}

class Painter {
 public:
  Painter(cairo_t* cr, bool raster) : cr_(cr), raster_(raster) {}

  void paint(const Drawing& drawing) {
    setColour(cr_, drawing.page);
    cairo_paint(cr_);
    selectMonospace(cr_);
    if (!drawing.bounds.empty()) clip(drawing.bounds);
    for (const Item& item : drawing.items) {
      const bool clipped = item.clip >= 0;
      if (clipped) {
        cairo_save(cr_);
        clip(drawing.clips[static_cast<std::size_t>(item.clip)]);
      }
      setColour(cr_, item.colour);
      std::visit([this](const auto& shape) { draw(shape); }, item.shape);
      if (clipped) cairo_restore(cr_);
    }
  }

 private:
  // In pixels a clip is cut down to the whole pixels it covers, so that nothing clipped away
  // shows at its edge.
  void clip(const PageRect& r) {
    if (raster_) {
      constexpr double kSlack = 1e-6;
      const double left = std::ceil(r.x - kSlack), top = std::ceil(r.y - kSlack);
      const double right = std::floor(r.right() + kSlack);
      const double bottom = std::floor(r.bottom() + kSlack);
      cairo_rectangle(cr_, left, top, std::max(right - left, 0.0), std::max(bottom - top, 0.0));
    } else {
      cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
    }
    cairo_clip(cr_);
  }

  void path(const std::vector<PagePoint>& points, bool closed) {
    cairo_move_to(cr_, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, points[i].x, points[i].y);
    if (closed) cairo_close_path(cr_);
  }

  void draw(const Stroke& s) {
    if (s.points.size() < 2) return;
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr_, s.roundJoins ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    double offset = s.dashOffset;
    if (raster_ && axisAligned(s.points)) {
      const Snapped snapped = snapAxisAligned(s);
      path(snapped.points, s.closed);
      cairo_set_line_width(cr_, snapped.width);
      offset = snapped.dashOffset;
      cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    } else if (raster_ && s.width < 1.5) {
      // As wide across as one pixel is along the line's shorter axis: one pixel to a column of a
      // flat line, to a row of a steep one.
      double width = 1;
      if (s.points.size() == 2) {
        const double dx = std::abs(s.points[1].x - s.points[0].x);
        const double dy = std::abs(s.points[1].y - s.points[0].y);
        width = std::max(dx, dy) / std::hypot(dx, dy);
      }
      path(s.points, s.closed);
      cairo_set_line_width(cr_, width);
      cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    } else {
      path(s.points, s.closed);
      cairo_set_line_width(cr_, s.width);
      // In pixels cairo's faster rasteriser: at these widths its edges look the same, take fewer
      // shades (so the PNG is a quarter smaller and quicker to compress) and cost less to draw.
      if (raster_) cairo_set_antialias(cr_, CAIRO_ANTIALIAS_FAST);
    }
    cairo_set_dash(cr_, s.dashes.data(), static_cast<int>(s.dashes.size()), offset);
    cairo_stroke(cr_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
  }

  void draw(const Fill& f) {
    cairo_rectangle(cr_, f.rect.x, f.rect.y, f.rect.width, f.rect.height);
    cairo_fill(cr_);
  }

  void draw(const Area& a) {
    if (a.corners.size() < 3) return;
    path(a.corners, true);
    cairo_fill(cr_);
  }

  void draw(const Disc& d) {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, d.centre.x, d.centre.y, d.radius, 0, 2 * M_PI);
    cairo_fill(cr_);
  }

  void draw(const Text& t) {
    if (t.size != fontSize_) {
      cairo_set_font_size(cr_, t.size);
      fontSize_ = t.size;
    }
    double shift = 0;
    if (t.anchor != Anchor::Start) {
      cairo_text_extents_t extents;
      cairo_text_extents(cr_, t.utf8.c_str(), &extents);
      shift = t.anchor == Anchor::Middle ? -extents.x_advance / 2 : -extents.x_advance;
    }
    if (t.angle == 0) {
      cairo_move_to(cr_, t.at.x + shift, t.at.y);
      cairo_show_text(cr_, t.utf8.c_str());
      return;
    }
    cairo_save(cr_);
    cairo_translate(cr_, t.at.x, t.at.y);
    cairo_rotate(cr_, t.angle * M_PI / 180);
    cairo_move_to(cr_, shift, 0);
    cairo_show_text(cr_, t.utf8.c_str());
    cairo_restore(cr_);
  }

  cairo_t* cr_;
  bool raster_;
  double fontSize_ = -1;
};

// A side in whole pixels; cairo refuses the sides it cannot hold, with its reason.
int pixelsOf(double side) {
  return static_cast<int>(std::lround(std::clamp(side, 0.0, 1e6)));
}

// The drawing on an image surface of the page's size; check its status.
cairo_surface_t* rasterise(const Drawing& drawing) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixelsOf(drawing.width),
                                                        pixelsOf(drawing.height));
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    cairo_t* cr = cairo_create(surface);
    Painter(cr, true).paint(drawing);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  return surface;
}

// The surface's pixels as RGBA.
std::vector<std::uint8_t> rgbaPixels(cairo_surface_t* surface) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) *
                                  static_cast<std::size_t>(height) * 4);
  std::uint8_t* out = bytes.data();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t{y} * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = row[x];  // 0xXXRRGGBB in native order
      *out++ = static_cast<std::uint8_t>(pixel >> 16);
      *out++ = static_cast<std::uint8_t>(pixel >> 8);
      *out++ = static_cast<std::uint8_t>(pixel);
      *out++ = 0xFF;
    }
  }
  return bytes;
}

Encoded pngBytes(const Drawing& drawing) {
  cairo_surface_t* surface = rasterise(drawing);
  const cairo_status_t status = cairo_surface_status(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return {{}, cairo_status_to_string(status)};
  }
  EncodedPng png =
      encodeRgbPng({cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                    cairo_image_surface_get_height(surface),
                    static_cast<std::size_t>(cairo_image_surface_get_stride(surface))});
  cairo_surface_destroy(surface);
  if (png.bytes.empty()) return {{}, png.error.empty() ? "PNG encoding failed" : png.error};
  return {std::move(png.bytes), {}};
}

Encoded pdfBytes(const Drawing& drawing) {
  Encoded encoded;
  Sink sink{&encoded.bytes};
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(append, &sink, drawing.width, drawing.height);
  cairo_t* cr = cairo_create(surface);
  Painter(cr, false).paint(drawing);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (sink.exhausted) return {{}, "out of memory"};
  if (status != CAIRO_STATUS_SUCCESS) return {{}, cairo_status_to_string(status)};
  return encoded;
}

}  // namespace

void releaseStaticData() {
  cairo_debug_reset_static_data();
  FcFini();
}

Encoded pageBytes(Format format, const Drawing& drawing) {
  switch (format) {
    case Format::Svg:
      return {svgDocument(drawing), {}};
    case Format::Pdf:
      return pdfBytes(drawing);
    case Format::Png:
      return pngBytes(drawing);
  }
  return {{}, "unknown format"};
}

WriteError writePage(int fd, Format format, const Drawing& drawing) {
  const Encoded page = pageBytes(format, drawing);
  if (!page) return {-1, page.error};
  return writeBytes(fd, page.bytes);
}

WriteError writePageFile(const std::string& path, Format format, const Drawing& drawing) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return {errno, std::strerror(errno)};
  WriteError error = writePage(fd, format, drawing);
  if (::close(fd) != 0 && !error) error = {errno, std::strerror(errno)};
  return error;
}

std::vector<std::uint8_t> paintRgba(const Drawing& drawing) {
  cairo_surface_t* surface = rasterise(drawing);
  std::vector<std::uint8_t> rgba;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) rgba = rgbaPixels(surface);
  cairo_surface_destroy(surface);
  return rgba;
}

}  // namespace console::render
