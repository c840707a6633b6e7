// The picture module's entry points: the cairo renderers and the sixel encoder behind
// PictureModule. Whatever fails inside (a cairo status, libsixel, an exhausted heap) comes back as
// an error value; nothing is thrown across the boundary.
#include <exception>
#include <new>
#include <string>

#include "console/render/module/bode_plot.h"
#include "console/render/module/chart_picture.h"
#include "console/render/module/curve_plot.h"
#include "console/render/module/picture_page.h"
#include "console/render/module/sixel_encoder.h"
#include "console/render/picture_module.h"

namespace console::render {
namespace {

// The result of `make`, or the reason it threw, in the result type's error.
template <typename Result, typename Make>
Result guarded(Make make) noexcept {
  try {
    return make();
  } catch (const std::bad_alloc&) {
    Result failed;
    failed.error = "out of memory";
    return failed;
  } catch (const std::exception& error) {
    Result failed;
    try {
      failed.error = error.what();
    } catch (...) {
    }
    if (failed.error.empty()) failed.error = "failed";
    return failed;
  } catch (...) {
    Result failed;
    failed.error = "failed";
    return failed;
  }
}

class CairoPictures final : public PictureModule {
 public:
  Encoded chartFile(Format format, PictureSize size,
                    const GraphicsScreen& screen) const noexcept override {
    return guarded<Encoded>([&] { return chartPictureBytes(format, size, screen); });
  }

  Encoded bodeFile(Format format, PictureSize size, const BodePlot& plot) const noexcept override {
    return guarded<Encoded>([&] { return bodePlotBytes(format, size, plot); });
  }

  Encoded curveFile(Format format, PictureSize size,
                    const CurvePlot& plot) const noexcept override {
    return guarded<Encoded>([&] { return curvePlotBytes(format, size, plot); });
  }

  Pixels chartFilling(PictureSize size, const GraphicsScreen& screen) const noexcept override {
    return guarded<Pixels>([&] {
      Pixels pixels{chartRgbaFilling(size, screen), {}};
      const std::size_t needed = 4 * static_cast<std::size_t>(size.width > 0 ? size.width : 0) *
                                 static_cast<std::size_t>(size.height > 0 ? size.height : 0);
      if (needed == 0 || pixels.rgba.size() != needed) {
        pixels.rgba.clear();
        pixels.error = "no picture drawn at that size";
      }
      return pixels;
    });
  }

  Encoded sixel(const graphics::RgbaView& picture, int colourRegisters) const noexcept override {
    return guarded<Encoded>([&] {
      Encoded encoded{graphics::encodeSixel(picture, colourRegisters), {}};
      if (encoded.bytes.empty()) encoded.error = "no sixel image for an empty picture";
      return encoded;
    });
  }

  void releaseStaticData() const noexcept override { render::releaseStaticData(); }
};

const CairoPictures kPictures;

}  // namespace
}  // namespace console::render

// The only symbols the module exports.
extern "C" __attribute__((visibility("default"))) int rfcalc_picture_module_version() {
  return console::render::kPictureModuleVersion;
}

extern "C" __attribute__((visibility("default"))) const console::render::PictureModule*
rfcalc_picture_module() {
  return &console::render::kPictures;
}
