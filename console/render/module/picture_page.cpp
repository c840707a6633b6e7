// Pages for the renderers: fitting, the three file formats through cairo's stream surfaces (so
// that a failed write is seen with its reason), and pixel buffers.
#include "console/render/module/picture_page.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace console::render {
namespace {

// Where a stream surface writes to: the descriptor, or the bytes in memory when they are given;
// and the first error met.
struct Sink {
  int fd = -1;
  std::string* bytes = nullptr;
  int error = 0;
};

cairo_status_t writeAll(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<Sink*>(closure);
  if (sink->bytes != nullptr) {
    // No exception may pass through cairo's C frames.
    try {
      sink->bytes->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
      sink->error = ENOMEM;
      return CAIRO_STATUS_NO_MEMORY;
    }
    return CAIRO_STATUS_SUCCESS;
  }
  while (length > 0 && sink->error == 0) {
    const ssize_t written = ::write(sink->fd, data, length);
    if (written < 0) {
      if (errno != EINTR) sink->error = errno;
      continue;
    }
    data += written;
    length -= static_cast<unsigned int>(written);
  }
  return sink->error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

void paintPage(cairo_surface_t* surface, PictureSize page, double aspect, const Painter& paint) {
  cairo_t* cr = cairo_create(surface);
  setColour(cr, chart_palette::kPage);
  cairo_paint(cr);
  const PictureBox box = fitPicture(page, aspect);
  cairo_save(cr);
  paint(cr, box);
  cairo_restore(cr);
  cairo_destroy(cr);
}

WriteError failure(int error) {
  return {error, std::strerror(error)};
}

WriteError statusError(cairo_status_t status, const Sink& sink) {
  if (sink.error != 0) return failure(sink.error);
  if (status != CAIRO_STATUS_SUCCESS) return {-1, cairo_status_to_string(status)};
  return {};
}

}  // namespace

void releaseStaticData() {
  cairo_debug_reset_static_data();
  FcFini();
}

void setColour(cairo_t* cr, Rgb colour) {
  cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
}

void selectMonospace(cairo_t* cr) {
  cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

PictureBox fitPicture(PictureSize page, double aspect) {
  const double width = page.width;
  const double height = page.height;
  if (width >= height * aspect) {
    return {(width - height * aspect) / 2, 0, height * aspect, height};
  }
  return {0, (height - width / aspect) / 2, width, width / aspect};
}

namespace {

WriteError writeToSink(Sink& sink, Format format, PictureSize page, double aspect,
                       const Painter& paint) {
  cairo_surface_t* surface = nullptr;
  switch (format) {
    case Format::Svg:
      surface = cairo_svg_surface_create_for_stream(writeAll, &sink, page.width, page.height);
      cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
      break;
    case Format::Pdf:
      surface = cairo_pdf_surface_create_for_stream(writeAll, &sink, page.width, page.height);
      break;
    case Format::Png:
      surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, page.width, page.height);
      break;
  }
  paintPage(surface, page, aspect, paint);
  cairo_status_t status = CAIRO_STATUS_SUCCESS;
  if (format == Format::Png) {
    status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS) {
      status = cairo_surface_write_to_png_stream(surface, writeAll, &sink);
    }
  } else {
    cairo_surface_finish(surface);
    status = cairo_surface_status(surface);
  }
  cairo_surface_destroy(surface);
  return statusError(status, sink);
}

}  // namespace

WriteError writePage(int fd, Format format, PictureSize page, double aspect, const Painter& paint) {
  Sink sink{fd};
  return writeToSink(sink, format, page, aspect, paint);
}

Encoded pageBytes(Format format, PictureSize page, double aspect, const Painter& paint) {
  Encoded encoded;
  Sink sink{-1, &encoded.bytes};
  const WriteError error = writeToSink(sink, format, page, aspect, paint);
  if (error) {
    encoded.bytes.clear();
    encoded.error = error.reason;
  }
  return encoded;
}

WriteError writePageFile(const std::string& path, Format format, PictureSize page, double aspect,
                         const Painter& paint) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return failure(errno);
  WriteError error = writePage(fd, format, page, aspect, paint);
  if (::close(fd) != 0 && !error) error = failure(errno);
  return error;
}

std::vector<std::uint8_t> paintRgba(PictureSize page, double aspect, const Painter& paint) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, page.width, page.height);
  paintPage(surface, page, aspect, paint);
  cairo_surface_flush(surface);
  std::vector<std::uint8_t> rgba;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    rgba.reserve(static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height) * 4);
    for (int y = 0; y < page.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t{y} * stride);
      for (int x = 0; x < page.width; ++x) {
        const std::uint32_t pixel = row[x];  // 0xXXRRGGBB in native order
        rgba.push_back(static_cast<std::uint8_t>(pixel >> 16));
        rgba.push_back(static_cast<std::uint8_t>(pixel >> 8));
        rgba.push_back(static_cast<std::uint8_t>(pixel));
        rgba.push_back(0xFF);
      }
    }
  }
  cairo_surface_destroy(surface);
  return rgba;
}

}  // namespace console::render
