// libpng's full interface, for the compression level, the filters and the transforms that take
// the native pixels as they are. Its errors come back through a long jump to one place, where no
// C++ object is left half made: the output and the message live in the caller's frame.
#include "console/render/module/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <bit>
#include <csetjmp>
#include <new>

namespace console::render {
namespace {

struct Output {
  std::string* bytes;
  std::string* error;
};

void append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Output*>(png_get_io_ptr(png));
  try {
    out->bytes->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    png_error(png, "out of memory");
  }
}

void noFlush(png_structp) {}

void recordError(png_structp png, png_const_charp message) {
  auto* out = static_cast<Output*>(png_get_error_ptr(png));
  *out->error = message;
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Returns false on a libpng error, with its message recorded.
bool encode(const NativeRgbRows& rows, Output* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, out, recordError, ignoreWarning);
  if (png == nullptr) {
    *out->error = "cannot set up libpng";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    if (out->error->empty()) *out->error = "cannot set up libpng";
    return false;
  }
  png_set_write_fn(png, out, append, noFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rows.width),
               static_cast<png_uint_32>(rows.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 2);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  // In memory a pixel is B, G, R, X on a little-endian machine and X, R, G, B on a big-endian one.
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  } else {
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
  }
  for (int y = 0; y < rows.height; ++y) {
    // libpng takes the row as not const but only reads it.
    png_write_row(png,
                  const_cast<png_bytep>(rows.data + static_cast<std::size_t>(y) * rows.stride));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

EncodedPng encodeRgbPng(const NativeRgbRows& rows) {
  EncodedPng result;
  Output out{&result.bytes, &result.error};
  if (!encode(rows, &out)) result.bytes.clear();
  return result;
}

}  // namespace console::render
