// Drawing a curve plot (curve_data.h) with cairo, kept in the proportions of 1600 by 1000.
#pragma once

#include <cstdint>
#include <vector>

#include "console/render/curve_data.h"
#include "console/render/picture.h"
#include "console/render/picture_module.h"

namespace console::render {

inline constexpr double kCurvePlotAspect = 1600.0 / 1000.0;

WriteError writeCurvePlot(int fd, Format format, PictureSize size, const CurvePlot& plot);
std::vector<std::uint8_t> curvePlotRgba(PictureSize size, const CurvePlot& plot);
// The picture's bytes, or what went wrong inside cairo.
Encoded curvePlotBytes(Format format, PictureSize size, const CurvePlot& plot);

}  // namespace console::render
