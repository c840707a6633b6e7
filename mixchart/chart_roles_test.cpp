// The roles the chart gives what it draws, as the display list keeps them for the pictures.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "mixchart/chart.h"
#include "mixchart/chart_test_support.h"

namespace mixchart {
namespace {

using console::DrawnElement;
using console::DrawRole;
using testing::Program;
using testing::setup;

// Draws one chart through the plot dialogue and walks its display list once, checking each
// element's tag on the way and gathering counts, letters and rows that are compared as a whole at
// the end.
TEST(ChartRoles, EveryElementOfAChartWithFiltersIsTagged) {
  Program p(setup("1", "1", "10"));
  // Axis -50 to 150, delta -50, two filters centred on 100 with bandwidths 10 and 20; the empty
  // answer starts the plot.
  p.answer({"-50", "150", "-50", "2", "100", "10", "20", ""});
  plotDialogue(Screen::PlotStart, p.state, p.console);
  drawChart(p.state, p.console);

  std::map<DrawRole, int> lines;
  std::set<std::uint16_t> gridMasks;
  std::vector<std::string> products;  // "N M letter" of each spur line, in order
  std::map<int, std::string> labels;  // ordinal: the letters written for it
  std::map<int, int> legendRows;      // ordinal: the row of its legend entry's letter
  for (const DrawnElement& e : p.console.display().graphics.displayList()) {
    if (e.kind == DrawnElement::Kind::Cell) {
      EXPECT_NE(e.tag.role, DrawRole::Other) << e.row << "," << e.column;
      const bool topRows = e.row <= 3;
      // The row alone does not decide: legend entries share rows 2 and 3 with the heading, but
      // stand left of column 25.
      EXPECT_EQ(e.tag.role == DrawRole::Heading, topRows && e.column >= 25)
          << e.row << "," << e.column;
      if (e.tag.role == DrawRole::Label) {
        EXPECT_EQ(e.ch, e.tag.letter);
        labels[e.spurOrdinal] += static_cast<char>(e.ch);
      }
      // Comparing with the tag's letter passes over the legend's other cells, such as the N and M
      // captions in row 1.
      if (e.tag.role == DrawRole::Legend && e.ch == e.tag.letter) legendRows[e.spurOrdinal] = e.row;
      continue;
    }
    ++lines[e.tag.role];
    if (e.tag.role == DrawRole::Grid) gridMasks.insert(e.mask);
    EXPECT_EQ(e.kind == DrawnElement::Kind::Box, e.tag.role == DrawRole::Frame);
    if (e.tag.role == DrawRole::SpurLine) {
      // Must come before the push_back: the size is then the number of spur lines already seen, so
      // ordinals have to run 0, 1, 2, 3 in drawing order.
      EXPECT_EQ(e.spurOrdinal, static_cast<int>(products.size()));
      products.push_back(std::to_string(e.tag.n) + " " + std::to_string(e.tag.m) + " " +
                         static_cast<char>(e.tag.letter));
    }
  }
  // 9 vertical and 9 horizontal grid lines make 18, two outlines of 4 sides make 8. A line with
  // any other role would add a key and fail the comparison.
  EXPECT_EQ(lines, (std::map<DrawRole, int>{{DrawRole::Frame, 1},
                                            {DrawRole::Grid, 18},
                                            {DrawRole::FilterOutline, 8},
                                            {DrawRole::SpurLine, 4}}));
  EXPECT_EQ(gridMasks, (std::set<std::uint16_t>{0xF0F0, 0xFF00}));
  EXPECT_EQ(products, (std::vector<std::string>{"-1 1 A", "-1 2 B", "1 -2 C", "1 -1 D"}));
  // Each letter is written twice on the chart, and both cells carry the ordinal of their line.
  EXPECT_EQ(labels, (std::map<int, std::string>{{0, "AA"}, {1, "BB"}, {2, "CC"}, {3, "DD"}}));
  // Row 1 holds the captions, so the entry of ordinal i stands in row i + 2.
  EXPECT_EQ(legendRows, (std::map<int, int>{{0, 2}, {1, 3}, {2, 4}, {3, 5}}));
}

}  // namespace
}  // namespace mixchart
