// Tests of when the picture over the cells is drawn, drawn again and taken away.
#include "console/frontend/graphics/picture_overlay.h"

#include <gtest/gtest.h>

namespace console::graphics {
namespace {

// A display in graphics mode and an overlay with fake drawing: the renderer counts its calls and
// notes the size asked for, and the sixel encoder returns one fixed string, so a test can compare
// exact bytes and tell when a render was avoided. The renderer captures `this`, so a fixture must
// stay where it was built.
struct Fixture {
  explicit Fixture(GraphicsForm form)
      : overlay(
            GraphicsSetup{form, 16, {4, 8}},
            [this](int width, int height, const GraphicsScreen&) {
              ++renders;
              lastSize = {width, height};
              // update() takes a shorter buffer for a failed render and shows no picture, so the
              // fake fills 4 bytes for each pixel asked for.
              return std::vector<std::uint8_t>(
                  4 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255);
            },
            [](const RgbaView&, int) { return std::string("\x1BPq#0~\x1B\\"); }) {
    display.mode = ScreenMode::Graphics;
  }
  std::string update(int columns = 80, int rows = 25) {
    return overlay.update(display, columns, rows, {4, 8}, repaint);
  }
  Display display;
  PictureOverlay overlay;
  int renders = 0;
  CellPixels lastSize;
  bool repaint = false;
};

TEST(PictureOverlay, SixelDrawnOnceForEachChangeAndRemovedOnTheTextScreen) {
  Fixture f(GraphicsForm::Sixel);
  EXPECT_TRUE(f.overlay.active());
  EXPECT_TRUE(f.update().starts_with("\x1B[1;1H\x1BP"));
  // 80 columns of 4 pixels make 320, 25 rows of 8 make 200.
  EXPECT_EQ(f.lastSize, (CellPixels{320, 200}));
  EXPECT_EQ(f.update(), "") << "nothing changed";
  f.display.graphics.drawLine({0, 0}, {10, 10});
  EXPECT_NE(f.update(), "") << "a line more";
  EXPECT_EQ(f.renders, 2);
  EXPECT_NE(f.update(100, 40), "") << "resized";
  EXPECT_EQ(f.update(100, 40), "");
  EXPECT_NE(f.update(80, 24), "");
  EXPECT_EQ(f.lastSize, (CellPixels{320, 192})) << "the whole chart in 24 rows";
  EXPECT_EQ(f.update(79, 24), "\x1B[2J") << "too small: no picture";

  // The 79-column call took the picture away; without a new one the switch to text would return
  // nothing.
  f.update();
  f.display.mode = ScreenMode::Text;
  EXPECT_EQ(f.update(), "\x1B[2J");
  EXPECT_TRUE(f.repaint) << "every cell drawn again after the erase";
  EXPECT_EQ(f.update(), "");
  EXPECT_FALSE(f.repaint);
  EXPECT_EQ(f.overlay.remove(), "") << "nothing left to remove at the end";
}

TEST(PictureOverlay, KittyReplacesAndDeletesItsImage) {
  Fixture f(GraphicsForm::Kitty);
  const std::string first = f.update();
  EXPECT_TRUE(first.starts_with("\x1B[1;1H\x1B_Ga=T,"));
  f.display.graphics.drawLine({0, 0}, {10, 10});
  EXPECT_TRUE(f.update().starts_with("\x1B_Ga=d,d=I,q=2,i=1\x1B\\\x1B[1;1H\x1B_Ga=T,"));
  EXPECT_EQ(f.overlay.remove(), "\x1B_Ga=d,d=I,q=2,i=1\x1B\\") << "at the end of the program";
  // remove() has already cleared the shown state, so the switch to text must not delete the image
  // a second time.
  f.display.mode = ScreenMode::Text;
  EXPECT_EQ(f.update(), "");
  EXPECT_FALSE(f.repaint);
}

TEST(PictureOverlay, TextFormsDoNothing) {
  Fixture f(GraphicsForm::Braille);
  EXPECT_FALSE(f.overlay.active());
  EXPECT_EQ(f.update(), "");
  EXPECT_EQ(f.renders, 0);
}

}  // namespace
}  // namespace console::graphics
