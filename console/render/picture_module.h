// The boundary of the picture module: the shared library that holds everything linking cairo or
// libsixel, so that the programs load those libraries only when a picture is made. Data goes in
// (the graphics screen with its display list, the Bode plot's values, pixels), bytes come out in
// memory; the caller writes them where it wants. Every failure comes back as a value: no
// exception crosses the boundary.
//
// The module is built from the same sources as the programs and loaded only by them, so the
// interface is plain C++ over the same standard library. Its two C entry points are looked up by
// name: the version first, and the module only when the version is the programs' own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/model/graphics_screen.h"
#include "console/render/bode_data.h"
#include "console/render/curve_data.h"
#include "console/render/picture.h"
#include "console/render/rgba_view.h"

namespace console::render {

// Raised whenever the interface below changes.
inline constexpr int kPictureModuleVersion = 2;
inline constexpr char kPictureModuleVersionSymbol[] = "rfcalc_picture_module_version";
inline constexpr char kPictureModuleSymbol[] = "rfcalc_picture_module";

// Encoded bytes (a PNG, PDF or SVG file's, a sixel image's), or why there are none.
struct Encoded {
  std::string bytes;
  std::string error;  // empty when the bytes are the result
  explicit operator bool() const { return error.empty(); }
};

// 8-bit RGBA pixels, width * 4 bytes a row from the top, or why there are none.
struct Pixels {
  std::vector<std::uint8_t> rgba;
  std::string error;
  explicit operator bool() const { return error.empty(); }
};

class PictureModule {
 public:
  virtual ~PictureModule() = default;

  // The chart's picture as a file's bytes in the format, `size` the page.
  virtual Encoded chartFile(Format format, PictureSize size,
                            const GraphicsScreen& screen) const noexcept = 0;
  // The Bode plot's picture as a file's bytes.
  virtual Encoded bodeFile(Format format, PictureSize size,
                           const BodePlot& plot) const noexcept = 0;
  // A curve plot's picture (the loop analyses' noise and error plots) as a file's bytes.
  virtual Encoded curveFile(Format format, PictureSize size,
                            const CurvePlot& plot) const noexcept = 0;
  // The chart filling the whole size, its dots stretched across and down each by its own factor
  // (for a terminal's cells).
  virtual Pixels chartFilling(PictureSize size, const GraphicsScreen& screen) const noexcept = 0;
  // The picture as a sixel image (DCS ... ST, 7-bit), its colours quantised to at most
  // `colourRegisters`.
  virtual Encoded sixel(const graphics::RgbaView& picture, int colourRegisters) const noexcept = 0;
  // Frees what the drawing libraries keep for the whole process (font caches, the default
  // configuration), so that a leak check at exit sees nothing of theirs. Drawing afterwards sets
  // them up again.
  virtual void releaseStaticData() const noexcept = 0;
};

// The types of the two entry points.
using PictureModuleVersionEntry = int();
using PictureModuleEntry = const PictureModule*();

}  // namespace console::render
