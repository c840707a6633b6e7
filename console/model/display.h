// What the front ends present: the screen mode, the character cells and the graphics bitmap.
#pragma once

#include "console/model/graphics_screen.h"
#include "console/model/text_screen.h"

namespace console {

// Which screen is shown: the 80x25 text screen or the 640x200 graphics screen (the programs'
// screen modes 0 and 2).
enum class ScreenMode { Text, Graphics };

struct Display {
  ScreenMode mode = ScreenMode::Text;
  TextScreen text;
  GraphicsScreen graphics;
};

}  // namespace console
