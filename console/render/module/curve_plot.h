// Drawing a curve plot with cairo, inside the picture module.
#pragma once

#include <cstdint>
#include <vector>

#include "console/render/curve_data.h"
#include "console/render/picture_module.h"

namespace console::render {

Encoded curvePlotBytes(Format format, PictureSize size, const CurvePlot& plot);
std::vector<std::uint8_t> curvePlotRgba(PictureSize size, const CurvePlot& plot);

}  // namespace console::render
