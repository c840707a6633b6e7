// Pictures of small screens: the names and sizes asked for, the fitting on the page, the files
// written or refused with a reason, and the pixels of lines, dashes, boxes, cells and a scroll.
#include "console/render/picture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/render/module/chart_picture.h"
#include "console/render/module/picture_page.h"

namespace console::render {
namespace {

// Each test leaves no cairo or fontconfig data behind for the leak check.
class Picture : public ::testing::Test {
 protected:
  void TearDown() override { releaseStaticData(); }
};

struct Pixels {
  PictureSize size;
  std::vector<std::uint8_t> rgba;
  Rgb at(int x, int y) const {
    const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) +
                    static_cast<std::size_t>(x)) *
                   4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

// At 1280x800 a dot is 2 pixels wide and 4 high: the centre of dot (x, y).
Rgb dotColour(const Pixels& p, int x, int y) {
  return p.at(2 * x + 1, 4 * y + 2);
}

Pixels render(const GraphicsScreen& screen, PictureSize size = {1280, 800}) {
  return {size, chartRgba(size, screen)};
}

TEST_F(Picture, NamesAndSizes) {
  EXPECT_EQ(formatFromPath("a.svg"), Format::Svg);
  EXPECT_EQ(formatFromPath("dir.x/B.PDF"), Format::Pdf);
  EXPECT_EQ(formatFromPath("c.Png"), Format::Png);
  for (const char* bad : {"a.jpg", "png", "a.png/x", "a.", ""}) {
    EXPECT_FALSE(formatFromPath(bad)) << bad;
  }
  EXPECT_EQ(parsePictureSize("1600x1000")->height, 1000);
  EXPECT_EQ(parsePictureSize("1X16384")->width, 1);
  for (const char* bad : {"0x10", "10x0", "-5x10", "+5x10", "10", "10x", "x10", "10x10x", " 10x10",
                          "16385x10", "99999999999x1"}) {
    EXPECT_FALSE(parsePictureSize(bad)) << bad;
  }
}

TEST_F(Picture, FittedCentredKeepingTheAspect) {
  struct Case {
    PictureSize page;
    PictureBox box;
  };
  const Case cases[] = {{{1600, 1000}, {0, 0, 1600, 1000}},
                        {{1600, 1600}, {0, 300, 1600, 1000}},
                        {{3200, 1000}, {800, 0, 1600, 1000}}};
  for (const Case& c : cases) {
    const PictureBox box = fitPicture(c.page, kChartAspect);
    EXPECT_EQ(std::vector({box.x, box.y, box.width, box.height}),
              std::vector({c.box.x, c.box.y, c.box.width, c.box.height}));
  }
}

TEST_F(Picture, LinesDashesCellsAndScrolling) {
  GraphicsScreen screen;
  screen.setTag({DrawRole::Frame});
  screen.drawLine({100, 50}, {300, 50});
  screen.setTag({DrawRole::Grid});
  screen.drawLine({100, 60}, {300, 60}, 1, 0xFF00);
  screen.setTag({DrawRole::SpurLine, 1, -1, 'A'});
  screen.drawLine({100, 70}, {300, 70});
  screen.setTag({DrawRole::Frame});
  screen.drawLine({100, 100}, {300, 100}, 0);  // background over nothing: nothing
  screen.cellWritten(8, 20, ' ');              // covers dots 152-159 of dot row 60
  Pixels p = render(screen);
  EXPECT_EQ(dotColour(p, 200, 50), chart_palette::kFrame);
  EXPECT_EQ(dotColour(p, 200, 70), chart_palette::spurLine(0));
  EXPECT_EQ(dotColour(p, 200, 100), chart_palette::kPage);
  // The grid's dashes: dots 100-107 set, 108-115 not, as the mask 0xFF00 sets them.
  const Rgb page = chart_palette::kPage;
  for (int x = 100; x < 300; ++x) {
    const bool inked = !(dotColour(p, x, 60) == page);
    const bool covered = x >= 152 && x < 160;
    EXPECT_EQ(inked, screen.dot(x, 60) && !covered) << x;
  }
  screen.rowsScrolled();  // dot rows 8-191 move up by 8
  p = render(screen);
  EXPECT_EQ(dotColour(p, 200, 42), chart_palette::kFrame);
  EXPECT_EQ(dotColour(p, 200, 50), chart_palette::kPage);
}

TEST_F(Picture, FillingStretchesTheDotsToTheWholeSize) {
  GraphicsScreen screen;
  screen.setTag({DrawRole::Frame});
  screen.drawBox({0, 0}, {639, 199});
  screen.drawLine({320, 0}, {320, 199});
  // Cells of 9x19 pixels: a dot is 9/8 pixels wide and 19/8 high, the page has no margin.
  const PictureSize size{720, 475};
  const Pixels p{size, chartRgbaFilling(size, screen)};
  ASSERT_EQ(p.rgba.size(), 720u * 475u * 4u);
  for (const auto& [x, y] : {std::pair{0, 237}, {719, 237}, {360, 0}, {360, 474}, {360, 237}}) {
    EXPECT_EQ(p.at(x, y), chart_palette::kFrame) << x << "," << y;
  }
  EXPECT_EQ(p.at(180, 237), chart_palette::kPage);
}

TEST_F(Picture, FilesAreWrittenOrRefusedWithTheReason) {
  GraphicsScreen screen;
  screen.drawBox({10, 10}, {600, 190});
  const auto folder =
      std::filesystem::temp_directory_path() / ("picture-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  struct Case {
    const char* name;
    Format format;
    std::string head;
  };
  const Case cases[] = {{"a.svg", Format::Svg, "<?xml"},
                        {"a.pdf", Format::Pdf, "%PDF"},
                        {"a.png", Format::Png, "\x89PNG"}};
  for (const Case& c : cases) {
    const std::string path = folder / c.name;
    EXPECT_EQ(writeChartPictureFile(path, c.format, {320, 200}, screen).reason, "") << c.name;
    std::ifstream in(path, std::ios::binary);
    std::string head(c.head.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    EXPECT_EQ(head, c.head) << c.name;
  }
  EXPECT_EQ(
      writeChartPictureFile(folder / "none" / "a.svg", Format::Svg, {320, 200}, screen).reason,
      "No such file or directory");
  EXPECT_EQ(writeChartPictureFile("/dev/full", Format::Png, {320, 200}, screen).reason,
            "No space left on device");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace console::render
