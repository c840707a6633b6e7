// Tests of finding and loading the picture module, and of what it gives back: the built module
// lies where the programs look for it from the test's own folder (bin beside lib).
#include "console/render/picture_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console::render {
namespace {

// Checks the path expansion by itself, then loading, then the pictures the loaded module returns.
// The tests that draw need the built module in its place and stop at once with the library's
// reason if it does not load. Failures are expected as values throughout: a null module with a
// one-line reason, or a result that tests false.
TEST(PictureLibrary, OriginStandsForTheProgramsFolder) {
  struct Case {
    std::string pattern, folder, path;
  };
  // The name at the start, absent, alone, twice, and one letter short, which stays as plain text.
  const std::vector<Case> cases = {
      {"$ORIGIN/../lib/rfcalc/m.so", "/usr/bin", "/usr/bin/../lib/rfcalc/m.so"},
      {"/opt/m.so", "/usr/bin", "/opt/m.so"},
      {"$ORIGIN", "/a b", "/a b"},
      {"$ORIGIN/x:$ORIGIN/y", "/d", "/d/x:/d/y"},
      {"$ORIGI/m.so", "/d", "$ORIGI/m.so"},
  };
  for (const Case& c : cases) EXPECT_EQ(expandOrigin(c.pattern, c.folder), c.path) << c.pattern;
}

TEST(PictureLibrary, TheProgramsOwnModuleIsFoundBesideItsFolder) {
  std::string why;
  const std::string path = pictureModulePath(why);
  EXPECT_EQ(why, "");
  EXPECT_TRUE(path.ends_with("/lib/rfcalc/rfcalc-pictures.so")) << path;
  // The "bin/.." of the pattern must be gone: a program in /usr/bin gets /usr/lib/rfcalc, not
  // /usr/bin/../lib/rfcalc.
  EXPECT_EQ(path.find("/../"), std::string::npos) << path;
}

TEST(PictureLibrary, AModuleThatCannotBeLoadedIsAReasonNotACrash) {
  struct Case {
    std::string path, reason;
  };
  // Each case stops load() at a different step: dlopen finds no file; the maths library opens but
  // lacks the module's symbols; the empty path is refused before dlopen, and is not replaced by
  // the program's own place because the path was given explicitly.
  const std::vector<Case> cases = {
      {"/nonexistent/rfcalc-pictures.so", "No such file or directory"},
      {"libm.so.6", "libm.so.6 is not a picture module"},
      {"", "cannot load the picture module: "},
  };
  for (const Case& c : cases) {
    PictureLibrary library(c.path);
    EXPECT_EQ(library.load(), nullptr) << c.path;
    EXPECT_TRUE(library.failure().starts_with("cannot load the picture module: ")) << c.path;
    EXPECT_NE(library.failure().find(c.reason), std::string::npos) << library.failure();
    EXPECT_EQ(library.failure().find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(library.load(), nullptr) << "tried once, the same answer";
  }
}

GraphicsScreen smallChart() {
  GraphicsScreen screen;
  screen.setTag({DrawRole::Frame});
  screen.drawBox({170, 28}, {596, 171});
  screen.setTag({DrawRole::Heading});
  screen.cellWritten(1, 30, 'A');
  return screen;
}

TEST(PictureLibrary, TheModuleDrawsEachFormatIntoMemory) {
  PictureLibrary library;
  const PictureModule* module = library.load();
  ASSERT_NE(module, nullptr) << library.failure();
  // The second call returns the stored pointer without opening the library again.
  EXPECT_EQ(library.load(), module);
  const GraphicsScreen screen = smallChart();
  const struct {
    Format format;
    // The first bytes of each format are enough to show that the right writer ran; the drawing
    // itself is not compared.
    std::string head;
  } files[] = {{Format::Svg, "<?xml"}, {Format::Pdf, "%PDF"}, {Format::Png, "\x89PNG"}};
  BodePlot plot{"loop", "k1=1", {{100, 20, -120, -20, 0}, {1000, -5, -150, -1, -6}}, {}};
  for (const auto& file : files) {
    const Encoded chart = module->chartFile(file.format, {320, 200}, screen);
    EXPECT_TRUE(chart) << chart.error;
    EXPECT_TRUE(chart.bytes.starts_with(file.head)) << file.head;
    const Encoded bode = module->bodeFile(file.format, {400, 300}, plot);
    EXPECT_TRUE(bode) << bode.error;
    EXPECT_TRUE(bode.bytes.starts_with(file.head)) << file.head;
  }
}

TEST(PictureLibrary, TerminalPicturesAndTheirFailuresAreValues) {
  // Declared first and so destroyed last, after the results taken from the module, since its
  // destructor releases the module's static data.
  PictureLibrary library;
  const PictureModule* module = library.load();
  ASSERT_NE(module, nullptr) << library.failure();
  const Pixels pixels = module->chartFilling({90, 50}, smallChart());
  ASSERT_TRUE(pixels) << pixels.error;
  ASSERT_EQ(pixels.rgba.size(), 4u * 90 * 50);
  // The stride is in bytes: 90 pixels of 4 bytes make 360 a row, with no padding, which agrees
  // with the 18000 bytes checked above.
  const Encoded sixel = module->sixel({pixels.rgba.data(), 90, 50, 4 * 90}, 16);
  EXPECT_TRUE(sixel) << sixel.error;
  EXPECT_TRUE(sixel.bytes.starts_with("\x1BP")) << sixel.bytes.substr(0, 8);

  const Pixels none = module->chartFilling({0, 50}, smallChart());
  EXPECT_FALSE(none);
  EXPECT_TRUE(none.rgba.empty());
  EXPECT_FALSE(module->sixel({}, 16));
  // The side limit is applied when a size is parsed, which this call goes round: 4 * 16384 = 65536
  // pixels is wider than a cairo image surface can be.
  const Encoded tooLarge = module->chartFile(Format::Png, {kMaxPictureSide * 4, 4}, smallChart());
  EXPECT_FALSE(tooLarge) << "cairo's refusal comes back as a reason";
  EXPECT_TRUE(tooLarge.bytes.empty());
}

}  // namespace
}  // namespace console::render
