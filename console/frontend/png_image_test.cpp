// Print screen of the graphics screen: the PNG read back with libpng, the folder and name it gets
// beside the printer file, the running numbers, and a failure to write as a printer fault.
#include "console/frontend/png_image.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <png.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/model/errors.h"
#include "console/render/module/picture_page.h"
#include "console/testing/system_support.h"

namespace console {
namespace {

using testing::TempFolder;

namespace fs = std::filesystem;

void touch(const fs::path& path) {
  std::ofstream(path) << "x";
}

// The SVG beside each PNG sets up cairo's and fontconfig's caches: released after each test for
// the leak check at exit.
class PngImage : public ::testing::Test {
 protected:
  void TearDown() override { render::releaseStaticData(); }
};

std::string contents(const fs::path& path) {
  std::string text;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
      text.append(buffer, n);
    std::fclose(file);
  }
  return text;
}

// The images of the folder: the PNGs, or the files of another extension.
std::vector<fs::path> pngsIn(const fs::path& folder, const char* extension = ".png") {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().extension() == extension) found.push_back(fs::relative(entry.path(), folder));
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST_F(PngImage, RoundTripGivesTheBitmapWithEachRowTwiceBlackOnWhite) {
  TempFolder folder;
  GraphicsScreen screen;
  screen.setWorldWindow(-40, -20, 110, 120);
  screen.drawBox({0, 0}, {100, 100});
  screen.drawLine({0, 0}, {100, 37}, 1, 0xF0F0);
  screen.cellWritten(25, 80, 'Q');
  screen.setDot(0, 0, true);
  PngImageSink sink("lpt1.txt");
  sink.saveGraphics(screen);

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, "lpt1-001.png"), 0) << image.message;
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 400u);
  image.format = PNG_FORMAT_GRAY;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0) << image.message;
  int wrong = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      const png_byte want = screen.dot(x, y / 2) ? 0 : 255;
      if (pixels[static_cast<std::size_t>(y * 640 + x)] != want) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(PngImage, NamedAfterThePrinterFileWithTheFirstUnusedNumber) {
  const struct {
    const char* printer;
    std::vector<const char*> existing;  // files there before, "dir/" for a folder
    const char* expected;
  } cases[] = {
      {"lpt1.txt", {}, "lpt1-001.png"},
      {"lpt1.txt", {"lpt1-001.png"}, "lpt1-002.png"},
      {"lpt1.txt", {"lpt1-001.png", "lpt1-003.png"}, "lpt1-002.png"},
      {"printed.log", {"printed.log"}, "printed-001.png"},
      {"out/chart.txt", {"out/"}, "out/chart-001.png"},
      {"out/chart.txt", {"out/", "out/chart.txt", "chart-001.png"}, "out/chart-001.png"},
      {"/dev/null", {}, "lpt1-001.png"},
      {"spool", {"spool/"}, "lpt1-001.png"},  // a folder is no printer file either
  };
  for (const auto& c : cases) {
    TempFolder folder;
    for (const std::string name : c.existing) {
      if (name.back() == '/') {
        fs::create_directory(name);
      } else {
        touch(name);
      }
    }
    const std::vector<fs::path> before = pngsIn(folder.path());
    PngImageSink(c.printer).saveGraphics(GraphicsScreen{});
    std::vector<fs::path> after = pngsIn(folder.path());
    std::erase_if(after, [&before](const fs::path& p) {
      return std::find(before.begin(), before.end(), p) != before.end();
    });
    EXPECT_EQ(after, std::vector<fs::path>{c.expected}) << c.printer;
  }
}

TEST_F(PngImage, SavesInARowCountUp) {
  TempFolder folder;
  PngImageSink sink((folder.path() / "lpt1.txt").string());
  for (int i = 0; i < 3; ++i) sink.saveGraphics(GraphicsScreen{});
  EXPECT_EQ(pngsIn(folder.path()),
            (std::vector<fs::path>{"lpt1-001.png", "lpt1-002.png", "lpt1-003.png"}));
  EXPECT_EQ(pngsIn(folder.path(), ".svg"),
            (std::vector<fs::path>{"lpt1-001.svg", "lpt1-002.svg", "lpt1-003.svg"}));
}

// The picture beside the PNG: the same number, the first one free for both names, nothing
// overwritten; the SVG is the display list's picture, written in full.
TEST_F(PngImage, AnSvgPictureWithTheSameNumber) {
  const struct {
    std::vector<const char*> existing;
    const char* number;
  } cases[] = {
      {{}, "001"},
      {{"lpt1-001.svg"}, "002"},
      {{"lpt1-001.png", "lpt1-002.svg", "lpt1-003.svg"}, "004"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    for (const char* name : c.existing) touch(name);
    GraphicsScreen screen;
    screen.drawBox({10, 10}, {600, 190});
    screen.cellWritten(1, 1, 'A');
    PngImageSink("lpt1.txt").saveGraphics(screen);
    const std::string stem = std::string("lpt1-") + c.number;
    const std::string text = contents(stem + ".svg");
    EXPECT_EQ(text.rfind("<?xml", 0), 0u) << c.number;
    EXPECT_NE(text.find("</svg>"), std::string::npos) << c.number;
    EXPECT_TRUE(fs::exists(stem + ".png")) << c.number;
    for (const char* name : c.existing) {
      EXPECT_EQ(contents(name), "x") << name;
    }
  }
}

// A write of the SVG that fails (the file size limit here) is a printer fault, and neither image
// is left.
TEST_F(PngImage, AFailedSvgIsAPrinterFaultAndLeavesNoImage) {
  TempFolder folder;
  GraphicsScreen screen;
  for (int column = 1; column <= 80; ++column) {
    screen.cellWritten(5, column, static_cast<unsigned char>(33 + column));
  }
  struct rlimit before {};
  ::getrlimit(RLIMIT_FSIZE, &before);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = before;
  small.rlim_cur = 8192;  // the PNG fits, the SVG of 80 different glyphs does not
  ::setrlimit(RLIMIT_FSIZE, &small);
  FaultNotes notes;
  try {
    PngImageSink("lpt1.txt", &notes).saveGraphics(screen);
    ADD_FAILURE() << "no fault";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.message, message::kDeviceUnavailable);
  }
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(notes.lines(),
            std::vector<std::string>{"print screen image lpt1-001.svg: File too large"});
  EXPECT_TRUE(pngsIn(folder.path()).empty());
  EXPECT_TRUE(pngsIn(folder.path(), ".svg").empty());
}

TEST_F(PngImage, AFolderThatCannotBeWrittenIsAPrinterFault) {
  TempFolder folder;
  try {
    PngImageSink("missing/lpt1.txt").saveGraphics(GraphicsScreen{});
    ADD_FAILURE() << "no fault";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.message, message::kDeviceUnavailable);
  }
  EXPECT_TRUE(pngsIn(folder.path()).empty());
}

// Only a printer that is not a regular file sends the images to the current folder; a printer
// path that cannot be examined is a printer fault, named with its reason.
TEST_F(PngImage, APrinterPathThatCannotBeExaminedIsAPrinterFault) {
  TempFolder folder;
  struct Case {
    std::string printer;
    std::string reason;
  };
  std::vector<Case> cases = {
      {std::string(PATH_MAX + 1, 'x'), "File name too long"},
      {"lpt1.txt/x", "Not a directory"},
  };
  fs::create_directory("locked");
  fs::permissions("locked", fs::perms::none);
  if (::geteuid() != 0) cases.push_back({"locked/lpt1.txt", "Permission denied"});
  touch("lpt1.txt");
  for (const Case& c : cases) {
    FaultNotes notes;
    try {
      PngImageSink(c.printer, &notes).saveGraphics(GraphicsScreen{});
      ADD_FAILURE() << c.reason << ": no fault";
    } catch (const FatalError& error) {
      EXPECT_EQ(error.message, message::kDeviceUnavailable);
    }
    EXPECT_EQ(notes.lines(),
              std::vector<std::string>{"printer file " + c.printer + ": " + c.reason});
  }
  fs::permissions("locked", fs::perms::owner_all);
  EXPECT_TRUE(pngsIn(folder.path()).empty());
}

}  // namespace
}  // namespace console
