// Test helpers for the plot dialogue and the chart: a program on a scripted terminal brought to a
// given screen by its menu answers, and a second, independent screen on which a test draws what
// it expects, to be compared with the program's cell by cell and dot by dot.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/testing/console_fixture.h"
#include "mixchart/screens.h"

namespace mixchart::testing {

// The menu answers that lead to the PRINT/PLOT DATA MENU: conversion type, fixed choice, the
// fixed frequency, minimum and maximum order.
inline std::vector<std::string> setup(std::string type, std::string fixedChoice,
                                      std::string frequency, std::string minOrder = "2",
                                      std::string maxOrder = "3") {
  return {type, fixedChoice, frequency, minOrder, maxOrder};
}

struct Program : console::testing::ProgramFixture<State> {
  Program() = default;
  // Walks the menus with the setup answers and choice 1 of the PRINT/PLOT DATA MENU, stops at the
  // start of the plot dialogue and forgets the transcript so far.
  explicit Program(const std::vector<std::string>& answers) {
    answer(answers);
    walkTo({"1"}, Screen::MainMenu, Screen::PlotStart);
  }
};

// A graphics screen on which a test writes and draws what a chart should show.
struct ExpectedChart : console::testing::ConsoleFixture {
  ExpectedChart() { console.setScreenMode(2); }
  void text(int row, int column, std::string_view content) {
    console.locate(row, column);
    console.print(content, console::End::None);
  }
  // The chart's world window: lines are then given in chart units.
  void window() { console.setWorldWindow(-40, -20, 110, 120, false); }
  void line(double x1, double y1, double x2, double y2, std::uint16_t mask = 0xFFFF) {
    console.drawLine(console::Point{x1, y1}, console::Point{x2, y2}, 1, mask);
  }
  const console::Display& display() const { return console.display(); }
};

// Compares two graphics screens cell by cell and dot by dot, naming the first differences.
inline void expectSameScreen(const console::Display& actual, const console::Display& expected) {
  int cellErrors = 0;
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) {
      const int got = actual.text.cell(row, column);
      const int want = expected.text.cell(row, column);
      if (got != want && ++cellErrors <= 5) {
        ADD_FAILURE() << "cell " << row << "," << column << ": got " << got << " want " << want;
      }
    }
  }
  int dotErrors = 0;
  for (int y = 0; y < console::GraphicsScreen::kHeight; ++y) {
    for (int x = 0; x < console::GraphicsScreen::kWidth; ++x) {
      const bool got = actual.graphics.dot(x, y);
      const bool want = expected.graphics.dot(x, y);
      if (got != want && ++dotErrors <= 5) {
        ADD_FAILURE() << "dot " << x << "," << y << ": got " << got << " want " << want;
      }
    }
  }
  EXPECT_EQ(cellErrors, 0);
  EXPECT_EQ(dotErrors, 0);
}

}  // namespace mixchart::testing
