// What the front ends present: the screen mode, the character cells and the graphics bitmap.
#pragma once

#include "console/model/graphics_screen.h"
#include "console/model/text_screen.h"

namespace console {

struct Display {
  int mode = 0;  // 0: text screen, 2: graphics screen
  TextScreen text;
  GraphicsScreen graphics;
};

}  // namespace console
