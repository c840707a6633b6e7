// The chart as a picture, checked against its own bitmap: the three charts of the chart tests
// rendered to PNG at 1280x800 (2 by 4 pixels a dot), every set dot of a line, box or outline in
// the chart square inked in that element's colour close by, no dark ink far from a set dot; and
// the SVG and PDF read by the usual tools.
#include "console/render/module/chart_picture.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/model/level_legend.h"
#include "console/render/module/picture_page.h"
#include "mixchart/chart.h"
#include "mixchart/chart_test_support.h"

namespace mixchart {
namespace {

using console::DrawnElement;
using console::GraphicsScreen;
using console::Rgb;
namespace render = console::render;
namespace palette = console::chart_palette;

constexpr int kWidth = GraphicsScreen::kWidth;
constexpr int kHeight = GraphicsScreen::kHeight;
constexpr int kPixelsX = 2, kPixelsY = 4;

struct ChartCase {
  const char* name;
  std::vector<std::string> setup, dialogue;
  std::string heading;
};

const std::vector<ChartCase>& charts() {
  static const std::vector<ChartCase> cases = {
      {"no filters",
       testing::setup("1", "1", "10"),
       {"50", "150", "100", "0", ""},
       "DOWNCONVERTER: Fin>LO>Fout"},
      {"two filters, negative delta",
       testing::setup("1", "1", "10"),
       {"-50", "150", "-50", "2", "100", "10", "20", ""},
       "FILTERS: Fc= 100 BW1= 10 BW2= 20"},
      {"orders 2 to 20",
       testing::setup("1", "1", "10", "2", "20"),
       {"50", "150", "1E+06", "0", ""},
       "N*Fx + M*Flo = Fout"},
  };
  return cases;
}

// The pixels of a PNG file, read back by cairo.
struct Image {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Image readPng(const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  Image image;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t{y} * stride);
      for (int x = 0; x < image.width; ++x) {
        image.pixels.push_back({static_cast<std::uint8_t>(row[x] >> 16),
                                static_cast<std::uint8_t>(row[x] >> 8),
                                static_cast<std::uint8_t>(row[x])});
      }
    }
  }
  cairo_surface_destroy(surface);
  return image;
}

// Whether a pixel is the colour laid over white with a coverage of at least 40%.
bool inkOf(Rgb pixel, Rgb colour) {
  double coverage = -1;
  const std::uint8_t p[] = {pixel.r, pixel.g, pixel.b}, c[] = {colour.r, colour.g, colour.b};
  for (int i = 0; i < 3; ++i) {
    if (c[i] < 200) coverage = std::max(coverage, (255.0 - p[i]) / (255.0 - c[i]));
  }
  if (coverage < 0) coverage = (255.0 - pixel.r) / (255.0 - colour.r);
  if (coverage < 0.4) return false;
  const double a = std::min(coverage, 1.0);
  for (int i = 0; i < 3; ++i) {
    if (std::abs(p[i] - (a * c[i] + (1 - a) * 255)) > 24) return false;
  }
  return true;
}

bool dark(Rgb pixel) {
  const int grid = palette::kGrid.r;
  return pixel.r < grid - 8 || pixel.g < grid - 8 || pixel.b < grid - 8;
}

// For every dot, the colours of the lines and boxes that set it (drawn again alone, each on a
// blank screen of its own, from the dot coordinates the display list keeps).
std::vector<std::vector<Rgb>> inksByDot(const GraphicsScreen& screen) {
  std::vector<std::vector<Rgb>> inks(static_cast<std::size_t>(kWidth * kHeight));
  for (const DrawnElement& e : screen.displayList()) {
    if (e.kind != DrawnElement::Kind::Line && e.kind != DrawnElement::Kind::Box) continue;
    GraphicsScreen alone;
    if (e.kind == DrawnElement::Kind::Box) {
      alone.drawBox(e.dot1, e.dot2, 1, e.mask);
    } else {
      alone.drawLine(e.dot1, e.dot2, 1, e.mask);
    }
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (alone.dot(x, y))
          inks[static_cast<std::size_t>(y * kWidth + x)].push_back(render::chartInk(e));
      }
    }
  }
  return inks;
}

// The chart of a case, drawn through the plot dialogue on the program's screen.
const GraphicsScreen& drawnChart(testing::Program& p, const ChartCase& c) {
  p.answer(c.dialogue);
  plotDialogue(Screen::PlotStart, p.state, p.console);
  drawChart(p.state, p.console);
  return p.console.display().graphics;
}

struct Rect {
  int left, top, right, bottom;  // in dots, inclusive
  bool holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

class ChartPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("chart-picture-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    render::releaseStaticData();
  }
  std::string path(const std::string& name) const { return folder_ / name; }
  std::filesystem::path folder_;
};

TEST_F(ChartPicture, PngAgreesWithTheBitmap) {
  for (const ChartCase& c : charts()) {
    testing::Program p(c.setup);
    const GraphicsScreen& screen = drawnChart(p, c);
    const std::string png = path("chart.png");
    ASSERT_EQ(render::writeChartPictureFile(png, render::Format::Png, {1280, 800}, screen).reason,
              "");
    const Image image = readPng(png);
    ASSERT_EQ(image.width, 1280) << c.name;
    ASSERT_EQ(image.height, 800) << c.name;

    std::vector<bool> inCell(static_cast<std::size_t>(kWidth * kHeight));
    Rect square{};
    for (const DrawnElement& e : screen.displayList()) {
      if (e.kind == DrawnElement::Kind::Box && e.tag.role == console::DrawRole::Frame) {
        square = {static_cast<int>(e.dot1.x), static_cast<int>(e.dot2.y),
                  static_cast<int>(e.dot2.x), static_cast<int>(e.dot1.y)};
      }
      if (e.kind != DrawnElement::Kind::Cell) continue;
      for (int y = 8 * (e.row - 1); y < 8 * e.row; ++y) {
        for (int x = 8 * (e.column - 1); x < 8 * e.column; ++x) {
          inCell[static_cast<std::size_t>(y * kWidth + x)] = true;
        }
      }
    }
    ASSERT_LT(square.left, square.right) << c.name;

    // Every set dot of a line or box in the chart square has its ink within one dot.
    const auto inks = inksByDot(screen);
    int missing = 0;
    for (int y = square.top; y <= square.bottom; ++y) {
      for (int x = square.left; x <= square.right; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * kWidth + x);
        if (!screen.dot(x, y) || inCell[i]) continue;
        ASSERT_FALSE(inks[i].empty()) << c.name << " dot " << x << "," << y << " from no line";
        bool found = false;
        for (int py = (y - 1) * kPixelsY; py < (y + 2) * kPixelsY && !found; ++py) {
          for (int px = (x - 1) * kPixelsX; px < (x + 2) * kPixelsX && !found; ++px) {
            if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
            for (const Rgb& ink : inks[i]) found = found || inkOf(image.at(px, py), ink);
          }
        }
        if (!found && ++missing <= 5)
          ADD_FAILURE() << c.name << ": no ink near dot " << x << "," << y;
      }
    }

    // No dark ink farther than one dot from a set dot, outside the text cells.
    int stray = 0;
    for (int py = 0; py < image.height; ++py) {
      for (int px = 0; px < image.width; ++px) {
        const int x = px / kPixelsX, y = py / kPixelsY;
        if (inCell[static_cast<std::size_t>(y * kWidth + x)] || !dark(image.at(px, py))) continue;
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy) {
          for (int dx = -1; dx <= 1 && !near; ++dx) near = screen.dot(x + dx, y + dy);
        }
        if (!near && ++stray <= 5)
          ADD_FAILURE() << c.name << ": stray ink at pixel " << px << "," << py;
      }
    }
  }
}

TEST_F(ChartPicture, LevelledLinesTakeTheirBandsInkAndWidthWithALegendOfTheBands) {
  testing::Program p(testing::setup("1", "1", "10"));
  p.answer({"50", "150", "100", "0", ""});
  plotDialogue(Screen::PlotStart, p.state, p.console);
  // The wanted product (1, -1) in the strongest band, (2, -1) unknown, the others in the third.
  LineLevels levels;
  levels.band = [](const ChartLine& line) -> std::uint8_t {
    if (line.n == 1 && line.m == -1) return 1;
    if (line.n == 2 && line.m == -1) return palette::kUnknownLevelBand;
    return 3;
  };
  drawChart(p.state, p.console, ProductSigns::Opposite, levels);
  const GraphicsScreen& screen = p.console.display().graphics;
  const std::string png = path("levels.png");
  ASSERT_EQ(render::writeChartPictureFile(png, render::Format::Png, {1280, 800}, screen).reason,
            "");
  const Image image = readPng(png);
  ASSERT_EQ(image.width, 1280);

  // Down through the middle of a line: how many pixels carry its ink.
  const auto inkedAcross = [&](const DrawnElement& e, Rgb ink) {
    const int px = static_cast<int>((e.dot1.x + e.dot2.x) / 2 + 0.5) * kPixelsX;
    const int py = static_cast<int>((e.dot1.y + e.dot2.y) / 2 + 0.5) * kPixelsY;
    int inked = 0;
    for (int y = py - 6 * kPixelsY; y <= py + 6 * kPixelsY; ++y) {
      if (y >= 0 && y < image.height && inkOf(image.at(px, y), ink)) ++inked;
    }
    return inked;
  };
  int strongest = 0, unknown = 0, third = 0;
  for (const DrawnElement& e : screen.displayList()) {
    if (e.tag.role != console::DrawRole::SpurLine) continue;
    const Rgb ink = palette::levelInk(e.tag.levelBand).colour;
    EXPECT_EQ(render::chartInk(e), ink);
    const int across = inkedAcross(e, ink);
    EXPECT_GT(across, 0) << e.tag.n << "," << e.tag.m;
    if (e.tag.levelBand == 1) strongest = across;
    if (e.tag.levelBand == 3) third = across;
    if (e.tag.levelBand == palette::kUnknownLevelBand) unknown = across;
  }
  EXPECT_GT(strongest, third);
  EXPECT_GT(third, unknown);

  // The legend lies where the screen has no text, and shows each band's ink.
  const std::vector<std::uint8_t> bands = console::levelBandsDrawn(screen);
  EXPECT_EQ(bands, (std::vector<std::uint8_t>{1, 3, palette::kUnknownLevelBand}));
  const console::CellBox size = console::levelLegendSize(bands.size());
  const std::optional<console::CellBox> place =
      console::freeCellBox(screen, size.rows, size.columns);
  ASSERT_TRUE(place);
  for (const std::uint8_t band : bands) {
    bool shown = false;
    for (int y = (place->row - 1) * 8 * kPixelsY; y < (place->row - 1 + place->rows) * 8 * kPixelsY;
         ++y) {
      for (int x = (place->column - 1) * 8 * kPixelsX;
           x < (place->column - 1 + place->columns) * 8 * kPixelsX && !shown; ++x) {
        shown = inkOf(image.at(x, y), palette::levelInk(band).colour);
      }
    }
    EXPECT_TRUE(shown) << int{band};
  }
}

// The output of a command, or "failed" when it does not end with status 0.
std::string run(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return "failed";
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, n);
  return ::pclose(pipe) == 0 ? output : "failed";
}

TEST_F(ChartPicture, SvgAndPdfReadByTheTools) {
  for (const ChartCase& c : charts()) {
    testing::Program p(c.setup);
    const GraphicsScreen& screen = drawnChart(p, c);
    const std::string svg = path("chart.svg"), pdf = path("chart.pdf");
    ASSERT_EQ(render::writeChartPictureFile(svg, render::Format::Svg, {1600, 1000}, screen).reason,
              "");
    ASSERT_EQ(render::writeChartPictureFile(pdf, render::Format::Pdf, {1600, 1000}, screen).reason,
              "");
    EXPECT_NE(run("rsvg-convert -o '" + path("svg.png") + "' '" + svg + "' 2>&1"), "failed")
        << c.name;
    EXPECT_EQ(readPng(path("svg.png")).width, 1600) << c.name;
    std::ifstream in(pdf, std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-") << c.name;
    const std::string text = run("pdftotext '" + pdf + "' - 2>&1");
    EXPECT_NE(text.find(c.heading), std::string::npos) << c.name << ":\n" << text;
    EXPECT_NE(run("pdftoppm -png -r 20 '" + pdf + "' '" + path("pdf") + "' 2>&1"), "failed")
        << c.name;
    EXPECT_TRUE(std::filesystem::exists(path("pdf-1.png"))) << c.name;
  }
}

}  // namespace
}  // namespace mixchart
