// The SVG writer's elements: strokes as paths with their dashes, fills and discs, texts escaped,
// anchored and turned, clips; a failed write with its reason.
#include "console/render/svg_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace console::render {
namespace {

// Gives the tests a small blank drawing, to which they add items or bounds before turning it into
// SVG text. The expectations search that text for fragments, so they pin the exact spelling and
// attribute order within a fragment, but not the order of the elements. The last test sends a
// blank page to a device that refuses it and checks the reason that comes back.
Drawing page() {
  Drawing d;
  d.width = 200;
  d.height = 100;
  return d;
}

TEST(SvgWriter, ElementsAsTheItemsSay) {
  Drawing d = page();
  Stroke grid;
  // One horizontal and one vertical step, so the path is expected to use H and V instead of L.
  grid.points = {{0.5, 10}, {100.25, 10}, {100.25, 50}};
  grid.width = 1.25;
  grid.dashes = {2, 1};
  grid.dashOffset = 1;
  d.items.push_back({ItemRole::Grid, {215, 215, 215}, -1, grid});
  Stroke curve;
  // 4.126 has a third decimal to round: 4.13 is expected. The width is left at its default, which
  // the expected text shows as 1.
  curve.points = {{0, 0}, {3, 4.126}};
  curve.roundJoins = true;
  curve.closed = true;
  d.items.push_back({ItemRole::Curve, {0, 80, 210}, -1, curve});
  d.items.push_back(
      {ItemRole::Blank, {255, 255, 255}, d.addClip({1, 2, 3, 4}), Fill{{1, 2, 3, 4}}});
  d.items.push_back({ItemRole::Marker, {130, 40, 180}, -1, Disc{{7, 8}, 2}});
  // Holds two characters that XML reserves, to see them escaped.
  d.items.push_back({ItemRole::Heading, {0, 0, 0}, -1, Text{{10, 20}, "N*Fx < 5 & M", 12}});
  d.items.push_back(
      {ItemRole::Scale, {0, 0, 0}, -1, Text{{40, 50}, "gain (dB)", 22, Anchor::Middle, -90}});
  d.items.push_back({ItemRole::Scale, {0, 0, 0}, -1, Text{{4, 5}, "-80", 20, Anchor::End}});
  const std::string svg = svgDocument(d);
  const std::string want[] = {
      R"~(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100")~",
      R"~(<clipPath id="c0"><rect x="1" y="2" width="3" height="4"/></clipPath>)~",
      R"~(<g font-family="DejaVu Sans Mono, monospace" fill="none">)~",
      R"~(<path class="grid" d="M0.5 10H100.25V50" stroke="#d7d7d7" stroke-width="1.25" )~"
      R"~(stroke-dasharray="2 1" stroke-dashoffset="1"/>)~",
      R"~(<path class="curve" d="M0 0L3 4.13Z" stroke="#0050d2" stroke-width="1" )~"
      R"~(stroke-linejoin="round"/>)~",
      R"~(<rect class="blank" clip-path="url(#c0)" x="1" y="2" width="3" height="4" fill="#ffffff"/>)~",
      R"~(<circle class="marker" cx="7" cy="8" r="2" fill="#8228b4"/>)~",
      R"~(<text class="heading" x="10" y="20" font-size="12" fill="#000000">N*Fx &lt; 5 &amp; M</text>)~",
      R"~(<text class="scale" x="40" y="50" font-size="22" fill="#000000" text-anchor="middle" )~"
      R"~(transform="rotate(-90 40 50)">gain (dB)</text>)~",
      R"~(text-anchor="end">-80</text>)~",
  };
  // Each missing fragment is reported by its own text, and the rest are still checked.
  for (const std::string& part : want) EXPECT_NE(svg.find(part), std::string::npos) << part;
  EXPECT_EQ(svg.find("clip-path=\"url(#bounds)\""), std::string::npos);  // no bounds asked for
}

TEST(SvgWriter, BoundsClipEverything) {
  Drawing d = page();
  // Narrower than the page, so the clip cannot be confused with the page rectangle.
  d.bounds = {10, 0, 160, 100};
  const std::string svg = svgDocument(d);
  EXPECT_NE(svg.find(R"~(<clipPath id="bounds"><rect x="10" y="0" width="160" height="100"/>)~"),
            std::string::npos);
  EXPECT_NE(svg.find(R"~(fill="none" clip-path="url(#bounds)">)~"), std::string::npos);
}

TEST(SvgWriter, AFailedWriteGivesItsReason) {
  // On Linux every write to this device fails for lack of space. The test writes through the
  // descriptor, so the stream buffers nothing and only owns the descriptor until fclose.
  FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  // The reason is the system's own wording for the error, compared in full.
  EXPECT_EQ(writeSvg(fileno(full), page()).reason, "No space left on device");
  std::fclose(full);
}

}  // namespace
}  // namespace console::render
