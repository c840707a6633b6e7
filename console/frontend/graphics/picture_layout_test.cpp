// Tests of where the picture goes in the window and of the bytes that show and remove it.
#include "console/frontend/graphics/picture_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/frontend/graphics/test_picture.h"
#include "console/render/module/sixel_encoder.h"

namespace console::graphics {
namespace {

TEST(PictureLayout, AreaInTheWindow) {
  struct Case {
    GraphicsForm form;
    int columns, rows;
    PictureArea area;
  };
  const CellPixels cell{9, 17};
  const GraphicsForm sixel = GraphicsForm::Sixel, kitty = GraphicsForm::Kitty;
  const std::vector<Case> cases = {
      // A sixel picture never reaches the window's last row; a kitty one can.
      {sixel, 80, 25, {0, 0, 80, 25, 24, 720, 425}},
      {kitty, 80, 25, {0, 0, 80, 25, 25, 720, 425}},
      {sixel, 80, 24, {0, 0, 80, 24, 23, 720, 408}},  // the whole chart in 24 rows' height
      {kitty, 80, 24, {0, 0, 80, 24, 24, 720, 408}},
      {sixel, 81, 26, {0, 0, 80, 25, 25, 720, 425}},  // the odd one left over goes right and below
      {sixel, 120, 40, {20, 7, 80, 25, 25, 720, 425}},
      {sixel, 79, 25, {}},
      {kitty, 80, 23, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pictureArea(c.form, c.columns, c.rows, cell), c.area) << c.columns << "x" << c.rows;
  }
}

TEST(PictureLayout, NoAreaForAnUnusableCell) {
  for (const CellPixels cell : {CellPixels{2147483647, 2147483647}, CellPixels{0, 17},
                                CellPixels{9, -17}, CellPixels{409, 1310}}) {
    EXPECT_EQ(pictureArea(GraphicsForm::Sixel, 160, 50, cell), PictureArea{})
        << cell.width << "x" << cell.height;
  }
}

TEST(PictureLayout, SixelAtTheAreasFirstCell) {
  const testing::TestPicture picture = testing::chartLikePicture(80, 48);
  const PictureArea area{20, 7, 80, 25, 24, 80, 50};  // a cell of 1x2 pixels
  const std::string bytes =
      showPicture(GraphicsForm::Sixel, picture.view(), area, 16, 1, encodeSixel);
  EXPECT_TRUE(bytes.starts_with("\x1B[8;21H\x1BP")) << "no change of the sixel scrolling mode";
  EXPECT_NE(bytes.find("\"1;1;80;48"), std::string::npos);
  EXPECT_EQ(removePicture(GraphicsForm::Sixel, 1), "\x1B[2J");
}

TEST(PictureLayout, KittyAtTheAreasFirstCell) {
  const testing::TestPicture picture = testing::chartLikePicture(80, 50);
  const PictureArea area{20, 7, 80, 24, 24, 80, 48};
  const std::string bytes =
      showPicture(GraphicsForm::Kitty, picture.view(), area, 16, 5, encodeSixel);
  EXPECT_TRUE(bytes.starts_with("\x1B[8;21H\x1B_Ga=T,")) << bytes.substr(0, 20);
  EXPECT_NE(bytes.find(",i=5,c=80,r=24,"), std::string::npos);
  EXPECT_EQ(removePicture(GraphicsForm::Kitty, 5), "\x1B_Ga=d,d=I,q=2,i=5\x1B\\");
}

TEST(PictureLayout, TextFormsWriteNothing) {
  const testing::TestPicture picture = testing::chartLikePicture(80, 50);
  EXPECT_EQ(showPicture(GraphicsForm::Braille, picture.view(), {0, 0, 80, 25, 25, 80, 50}, 16, 1,
                        encodeSixel),
            "");
  EXPECT_EQ(removePicture(GraphicsForm::Ascii, 1), "");
}

}  // namespace
}  // namespace console::graphics
