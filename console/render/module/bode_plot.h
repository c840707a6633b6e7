// The Bode plot's picture (its description in bode_drawing.h) drawn through cairo: a file's
// bytes in any format, a file written, RGBA pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/render/bode_data.h"
#include "console/render/bode_drawing.h"
#include "console/render/picture.h"
#include "console/render/picture_module.h"

namespace console::render {

WriteError writeBodePlotFile(const std::string& path, Format format, PictureSize size,
                             const BodePlot& plot);
std::vector<std::uint8_t> bodeRgba(PictureSize size, const BodePlot& plot);
// The picture's bytes, or what went wrong inside cairo.
Encoded bodePlotBytes(Format format, PictureSize size, const BodePlot& plot);

}  // namespace console::render
