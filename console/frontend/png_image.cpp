// Placeholder until the PNG writer lands.
#include "console/frontend/png_image.h"

namespace console {
void PngImageSink::saveGraphics(const GraphicsScreen&) {}
}  // namespace console
