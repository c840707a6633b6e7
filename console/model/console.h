// The console that programs call: print items to the screen or the printer with print zones and
// the fit check, formatted fields, line entry with "Redo from start", keys, the date text, the
// graphics operations and the fatal error and break reports.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/model/display.h"
#include "console/model/errors.h"
#include "console/model/line_parser.h"
#include "console/model/printer.h"
#include "console/model/terminal.h"

namespace console {

// Where a print item goes: the programs send the same rows to either.
enum class Device { Screen, Printer };

// How a print item ends: a line end, nothing (the next item continues), or the next print zone.
enum class End { NewLine, None, NextZone };

// A text, a real or a 16-bit integer. Numbers print in the plain format with a trailing blank.
using Item = std::variant<std::string_view, float, std::int16_t>;

struct CivilDate {
  int year = 1980;
  int month = 1;
  int day = 1;
};

// Saves the graphics screen when the print-screen key is pressed while it is shown.
class ImageSink {
 public:
  virtual ~ImageSink() = default;
  virtual void saveGraphics(const GraphicsScreen& screen) = 0;
};

// The text a print item writes: a text as it is, a number in the plain format followed by one
// blank.
std::string itemText(const Item& item);

// "MM-DD-YYYY".
std::string formatDate(CivilDate date);

class Console final : public TerminalHost {
 public:
  // Where the date text comes from: the front end reads the system clock; without a source the
  // date is the fixed CivilDate{}, so that the model stays deterministic.
  using DateSource = std::function<CivilDate()>;

  Console(Terminal& terminal, PrinterSink& printer, ImageSink* images = nullptr,
          DateSource date = {});
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Text screen.
  void clearScreen();
  void locate(int row, int column);
  void print(Item item, End end = End::NewLine);
  void newLine() { print(std::string_view{}); }
  void printField(std::string_view templateText, double value, End end = End::None);

  // Printer.
  void printerPrint(Item item, End end = End::NewLine);
  void printerNewLine() { printerPrint(std::string_view{}); }
  void printerField(std::string_view templateText, double value, End end = End::None);
  void closePrinter();

  // The screen or the printer, as the caller chooses.
  void print(Device device, Item item, End end = End::NewLine);
  void printField(Device device, std::string_view templateText, double value, End end = End::None);

  // Line entry: the prompt, "? " when questionMark is set, one typed line. Bad lines are refused
  // and asked again; the values are returned only when the whole line is accepted.
  std::vector<Value> lineEntry(std::string_view prompt, bool questionMark,
                               std::span<const ValueKind> wanted);
  float inputReal(std::string_view prompt, bool questionMark);
  std::vector<float> inputReals(std::string_view prompt, bool questionMark, std::size_t count);
  std::string inputText(std::string_view prompt, bool questionMark);

  // Keys.
  std::string waitKey();
  std::string pollKey();
  // Ctrl-Break between two steps of a long calculation.
  void checkBreak();

  // Character from code 0-255; "Illegal function call" otherwise.
  static std::string characterFromCode(int code);
  std::string dateText() const;

  // Graphics.
  void setScreenMode(int mode);
  void setWorldWindow(double x1, double y1, double x2, double y2, bool yDown = false);
  void drawLine(Point p1, Point p2, int colour = 1, std::uint16_t mask = 0xFFFF);
  void drawBox(Point p1, Point p2, int colour = 1, std::uint16_t mask = 0xFFFF);
  // A shaded area for the pictures (GraphicsScreen::fillArea).
  void fillArea(const std::array<Point, 4>& corners);
  // The role of what is drawn and written on the graphics screen from now on (its display list);
  // the screen mode switch resets it to Other.
  void setDrawTag(DrawTag tag) { display_.graphics.setTag(tag); }

  // Where the program is, in plain words, for the fatal report ("in the main menu").
  void setPlace(std::string_view place) { place_ = place; }

  // The reports that end a run. Each writes its text, discards keys typed ahead, asks for a key
  // and returns; the caller ends the program.
  void fatalReport(const FatalError& error);
  void breakReport();
  // Ends the run: finishes an unfinished printer line and restores the terminal.
  void shutdown();

  const Display& display() const { return display_; }

  // TerminalHost: the print-screen key.
  void printScreen(const Display& shown) override;

 private:
  void hitAnyKey();

  Terminal& terminal_;
  Printer printer_;
  ImageSink* images_;
  DateSource date_;
  Display display_;
  std::string place_;
};

}  // namespace console
