// A picture in the kitty graphics protocol: PNG data in base64, sent in chunks.
#pragma once

#include <string>
#include <string_view>

#include "console/render/rgba_view.h"

namespace console::graphics {

// Where the picture goes: the cursor's cell, scaled by the terminal to `columns` by `rows` cells.
struct KittyPlacement {
  int imageId = 1;
  int columns = 0;
  int rows = 0;
};

// The commands that transmit the picture as PNG and show it at the cursor without moving the
// cursor (so the terminal never scrolls for it), the terminal's answers suppressed.
std::string encodeKitty(const RgbaView& picture, const KittyPlacement& placement);

// The command that deletes the image and frees its data.
std::string kittyDelete(int imageId);

// The picture as PNG (RGBA, 8 bits a channel); empty when libpng fails.
std::string encodePng(const RgbaView& picture);

// RFC 4648 base64 with padding.
std::string base64(std::string_view bytes);

}  // namespace console::graphics
