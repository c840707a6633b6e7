// A small chart for the encoder tests, drawn with the roles a chart gives: a frame, a dashed grid,
// two filter outlines, spur lines and their letters, and a heading; and its picture as the
// renderer draws it at a terminal's cell size.
#pragma once

#include <cstdint>
#include <vector>

#include "console/frontend/graphics/test_picture.h"
#include "console/model/graphics_screen.h"
#include "console/render/module/chart_picture.h"

namespace console::graphics::testing {

inline void drawTestChart(GraphicsScreen& screen) {
  screen.setTag({DrawRole::Frame});
  screen.drawBox({170, 28}, {596, 171});
  screen.setTag({DrawRole::Grid});
  for (double y = 42; y < 171; y += 14) screen.drawLine({170, y}, {596, y}, 1, 0xAAAA);
  screen.setTag({DrawRole::FilterOutline});
  screen.drawBox({300, 20}, {400, 180}, 1, 0xF0F0);
  for (int i = 0; i < 10; ++i) {
    const auto letter = static_cast<unsigned char>('A' + i);
    screen.setTag({DrawRole::SpurLine, static_cast<std::int16_t>(i), 1, letter});
    screen.drawLine({170, 171.0 - 14 * i}, {596, 28.0 + 9 * i});
    screen.cellWritten(4 + i, 20, letter);
  }
  screen.setTag({DrawRole::Heading});
  for (int c = 0; c < 12; ++c) screen.cellWritten(1, 30 + c, static_cast<unsigned char>('0' + c));
}

// The chart's picture at 80x25 cells of 9x19 pixels.
inline TestPicture testChartPicture() {
  GraphicsScreen screen;
  drawTestChart(screen);
  TestPicture p{720, 475, render::chartRgbaFilling({720, 475}, screen)};
  return p;
}

}  // namespace console::graphics::testing
