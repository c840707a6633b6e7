// A curve plot (the loop analyses' noise and error plots) as a picture's description: three lines
// of text at the top, one panel with its grid, the curves, a shaded range or a marked x, a
// reference line, the legend. The SVG writer and the picture module's cairo outputs all draw
// this one description.
#pragma once

#include "console/render/curve_data.h"
#include "console/render/drawing.h"
#include "console/render/picture.h"

namespace console::render {

// The plot as large as it fits on a page of the size, centred.
Drawing curveDrawing(PictureSize size, const CurvePlot& plot);

}  // namespace console::render
