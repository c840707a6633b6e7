// What the tests, benchmarks and fuzz targets of every component run on: a console over a
// scripted terminal and a memory printer, dated 03-05-1990, and for a program its state and the
// walk through its screens.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "console/model/console.h"
#include "console/testing/scripted_terminal.h"

namespace console::testing {

inline constexpr CivilDate kTestDate{1990, 3, 5};

struct ConsoleFixture {
  explicit ConsoleFixture(std::initializer_list<std::string> lines = {},
                          ImageSink* images = nullptr)
      : terminal(lines), console(terminal, printer, images, [] { return kTestDate; }) {}

  const std::string& transcript() const { return terminal.transcript(); }
  const std::string& printed() const { return printer.text; }

  ScriptedTerminal terminal;
  MemoryPrinter printer;
  Console console;
};

// A program's screens on the fixture's console. State is the program's state struct; its
// run(Screen, State&, Console&) is found beside its Screen.
template <class State>
struct ProgramFixture : ConsoleFixture {
  using ConsoleFixture::ConsoleFixture;

  void answer(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) terminal.addLine(line);
  }
  // Runs one screen; returns the next.
  template <class Screen>
  Screen step(Screen screen) {
    return run(screen, state, console);
  }
  // Runs the screen `from` and those after it until `stop` is next; returns the screens run.
  template <class Screen>
  std::vector<Screen> runUntil(Screen from, Screen stop) {
    std::vector<Screen> path;
    Screen next = from;
    do {
      path.push_back(next);
      next = step(next);
    } while (next != stop);
    return path;
  }
  // Answers the menus with `answers`, runs from `from` until `stop` is next and forgets what the
  // screen has shown so far: a test of the screen `stop` starts there.
  template <class Screen>
  void walkTo(const std::vector<std::string>& answers, Screen from, Screen stop) {
    answer(answers);
    runUntil(from, stop);
    terminal.clearTranscript();
  }

  State state;
};

}  // namespace console::testing
