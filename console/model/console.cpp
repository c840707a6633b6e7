// The console facade: print items, fields, line entry, keys, graphics and the ending reports.
#include "console/model/console.h"

#include <cstdio>

#include "console/model/number_format.h"

namespace console {
namespace {

// Zones start at 0-based columns 0, 14, 28, 42 and 56. The ten columns from 70 on are too few for
// a sixth zone.
constexpr int kZoneWidth = 14;

// The screen and the printer lay out print items alike; only their columns and line ends differ.
class Channel {
 public:
  virtual int column() const = 0;  // 0-based
  virtual void write(std::string_view text) = 0;
  virtual void lineEnd() = 0;

 protected:
  // Protected and not virtual: channels are locals passed by reference, and this keeps outside
  // code from deleting one through the base.
  ~Channel() = default;
};

class ScreenChannel final : public Channel {
 public:
  explicit ScreenChannel(TextScreen& screen) : screen_(screen) {}
  // The screen counts columns from 1, while the zone and fit arithmetic needs them from 0.
  int column() const override { return screen_.column() - 1; }
  void write(std::string_view text) override { screen_.putText(text); }
  void lineEnd() override { screen_.lineEnd(); }

 private:
  TextScreen& screen_;
};

class PrinterChannel final : public Channel {
 public:
  explicit PrinterChannel(Printer& printer) : printer_(printer) {}
  // The printer's column already counts from 0, so it is passed on unchanged.
  int column() const override { return printer_.column(); }
  void write(std::string_view text) override { printer_.putText(text); }
  void lineEnd() override { printer_.lineEnd(); }

 private:
  Printer& printer_;
};

void applyEnding(Channel& channel, End end) {
  if (end == End::NewLine) {
    channel.lineEnd();
  } else if (end == End::NextZone) {
    const int column = channel.column();
    // On a zone border this is a full 14 and not 0, so an item that exactly fills its zone pushes
    // the next one a whole zone further.
    const int blanks = kZoneWidth - column % kZoneWidth;
    // The next zone must fit completely on the line. At column 43 the 13 blanks and 14 zone
    // columns need 27 of the 37 left, so blanks are written; at column 57 they need 27 of 23, so
    // the line ends instead.
    if (blanks + kZoneWidth > kColumns - column) {
      if (column != 0) channel.lineEnd();
    } else {
      channel.write(std::string(static_cast<std::size_t>(blanks), ' '));
    }
  }
}

void printItem(Channel& channel, const Item& item, End end) {
  // The text is built before the fit check because a number's trailing blank counts towards its
  // width: 123.45 takes 8 columns and still fits at 0-based column 72, 1234.56 takes 9 and does
  // not.
  const std::string text = itemText(item);
  const int column = channel.column();
  // Fit check: a text that does not fit on the rest of the line starts a new one.
  if (static_cast<int>(text.size()) > kColumns - column && column != 0) channel.lineEnd();
  channel.write(text);
  applyEnding(channel, end);
}

// Unlike printItem there is no fit check and no added blank, so consecutive fields join up exactly
// as their templates lay them out.
void printFieldTo(Channel& channel, std::string_view templateText, double value, End end) {
  channel.write(formatField(templateText, value));
  applyEnding(channel, end);
}

}  // namespace

std::string itemText(const Item& item) {
  if (const auto* text = std::get_if<std::string_view>(&item)) return std::string(*text);
  if (const auto* real = std::get_if<float>(&item)) return formatReal(*real) + " ";
  // Only the integer alternative is left here, so std::get cannot throw.
  return formatInteger(std::get<std::int16_t>(item)) + " ";
}

std::string formatDate(CivilDate date) {
  char text[32];
  // snprintf cuts the text at the buffer size, so odd field values cannot write past it.
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year);
  return text;
}

Console::Console(Terminal& terminal, PrinterSink& printer, ImageSink* images, DateSource date)
    : terminal_(terminal),
      printer_(printer),
      images_(images),
      date_(date ? std::move(date) : DateSource([] { return CivilDate{}; })) {
  // The text screen keeps the terminal's address and the terminal is handed display_ and this
  // console, so the terminal must outlive the console. The deleted copy operations keep these
  // addresses valid.
  display_.text.setListener(&terminal_);
  terminal_.attach(display_, *this);
}

// ---- text screen ----

void Console::clearScreen() {
  display_.text.clear();
}

void Console::locate(int row, int column) {
  display_.text.locate(row, column);
}

void Console::print(Item item, End end) {
  // The cursor lives in the screen and not in the channel, so a new channel for each call loses no
  // position between items.
  ScreenChannel channel(display_.text);
  printItem(channel, item, end);
}

void Console::printField(std::string_view templateText, double value, End end) {
  ScreenChannel channel(display_.text);
  printFieldTo(channel, templateText, value, end);
}

// ---- printer ----

void Console::printerPrint(Item item, End end) {
  PrinterChannel channel(printer_);
  printItem(channel, item, end);
}

void Console::printerField(std::string_view templateText, double value, End end) {
  PrinterChannel channel(printer_);
  printFieldTo(channel, templateText, value, end);
}

void Console::closePrinter() {
  printer_.close();
}

void Console::print(Device device, Item item, End end) {
  if (device == Device::Printer) {
    printerPrint(item, end);
  } else {
    print(item, end);
  }
}

void Console::printField(Device device, std::string_view templateText, double value, End end) {
  if (device == Device::Printer) {
    printerField(templateText, value, end);
  } else {
    printField(templateText, value, end);
  }
}

// ---- line entry ----

std::vector<Value> Console::lineEntry(std::string_view prompt, bool questionMark,
                                      std::span<const ValueKind> wanted) {
  TextScreen& screen = display_.text;
  // The loop ends only with an accepted line or an exception: a BreakRequest thrown by readLine
  // passes straight through to the caller.
  for (;;) {
    screen.putText(prompt);
    if (questionMark) screen.putText("? ");
    const std::string line = terminal_.readLine();
    // The typed line goes through the model's screen as well, so its wrapping and scrolling count
    // for what is printed next.
    screen.putText(line, true);
    screen.lineEnd(true);
    ParseResult result = parseLine(line, wanted);
    // The move is spelled out because a member of a local object is not moved automatically on
    // return.
    if (result.status == ParseStatus::Accepted) return std::move(result.values);
    if (result.status == ParseStatus::Overflow) {
      screen.lineEnd();
      screen.putText(message::kOverflow);
    }
    // Serves both refusals: after an overflow it ends the message's line, otherwise it leaves a
    // blank line before "Redo from start".
    screen.lineEnd();
    screen.putText("Redo from start");
    screen.lineEnd();
  }
}

float Console::inputReal(std::string_view prompt, bool questionMark) {
  const ValueKind wanted[] = {ValueKind::Real};
  // Relies on an accepted line holding one value for each wanted kind, in that kind; std::get
  // would throw on another one.
  return std::get<float>(lineEntry(prompt, questionMark, wanted).front());
}

std::vector<float> Console::inputReals(std::string_view prompt, bool questionMark,
                                       std::size_t count) {
  const std::vector<ValueKind> wanted(count, ValueKind::Real);
  std::vector<float> reals;
  for (const Value& value : lineEntry(prompt, questionMark, wanted)) {
    reals.push_back(std::get<float>(value));
  }
  return reals;
}

std::string Console::inputText(std::string_view prompt, bool questionMark) {
  const ValueKind wanted[] = {ValueKind::Text};
  // std::get refers into the temporary vector, but the returned string is copied before that
  // vector is destroyed.
  return std::get<std::string>(lineEntry(prompt, questionMark, wanted).front());
}

// ---- keys, codes, date ----

std::string Console::waitKey() {
  return terminal_.waitKey();
}

std::string Console::pollKey() {
  return terminal_.pollKey();
}

void Console::checkBreak() {
  terminal_.checkBreak();
}

std::string Console::characterFromCode(int code) {
  if (code < 0 || code > 255) throw FatalError{message::kIllegalFunctionCall};
  // Going through unsigned char keeps codes 128-255 as single bytes where char is signed. The
  // explicit length makes code 0 a one-character string rather than an empty one.
  return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

std::string Console::dateText() const {
  return formatDate(date_());
}

// ---- graphics ----

void Console::setScreenMode(int mode) {
  if (mode != 0 && mode != 2) throw FatalError{message::kIllegalFunctionCall};
  const ScreenMode screen = mode == 2 ? ScreenMode::Graphics : ScreenMode::Text;
  // Asking for the current mode changes nothing; in particular it does not clear the screen.
  if (screen == display_.mode) return;
  display_.mode = screen;
  // The new screen starts blank with the cursor home; the front end is told of the switch
  // rather than of a clear.
  display_.text.setListener(nullptr);
  // Only in graphics mode does the graphics screen observe the text cells; in text mode the
  // observer is removed.
  display_.text.setCellObserver(screen == ScreenMode::Graphics ? &display_.graphics : nullptr);
  display_.graphics.clear();
  display_.text.clear();
  // Must come back before any further text is written, or the front end would miss it.
  // modeSwitched then reports a display that is already blank.
  display_.text.setListener(&terminal_);
  terminal_.modeSwitched(screen);
}

void Console::setWorldWindow(double x1, double y1, double x2, double y2, bool yDown) {
  display_.graphics.setWorldWindow(x1, y1, x2, y2, yDown);
}

void Console::drawLine(Point p1, Point p2, int colour, std::uint16_t mask) {
  display_.graphics.drawLine(p1, p2, colour, mask);
}

void Console::fillArea(const std::array<Point, 4>& corners) {
  display_.graphics.fillArea(corners);
}

void Console::drawBox(Point p1, Point p2, int colour, std::uint16_t mask) {
  display_.graphics.drawBox(p1, p2, colour, mask);
}

// ---- print screen ----

void Console::printScreen(const Display& shown) {
  if (shown.mode == ScreenMode::Graphics) {
    // Without an image sink the key does nothing in graphics mode; the picture is never sent to
    // the printer.
    if (images_ != nullptr) images_->saveGraphics(shown.graphics);
    return;
  }
  // Blank rows stay in the list as empty strings, so the printout keeps the height of the screen.
  std::vector<std::string> rows;
  for (int row = 1; row <= kRows; ++row) {
    std::string text = shown.text.rowText(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    rows.push_back(std::move(text));
  }
  printer_.printRows(rows);
}

// ---- the reports that end a run ----

void Console::hitAnyKey() {
  TextScreen& screen = display_.text;
  // Must precede the wait, or a key typed before the report would end it at once.
  terminal_.discardTypeahead();
  screen.lineEnd();
  screen.putText("Hit any key to return to system");
  try {
    terminal_.waitReportKey();
  } catch (const BreakRequest&) {
    // A break or the end of input while waiting here simply ends the wait.
  }
  screen.lineEnd();
}

void Console::fatalReport(const FatalError& error) {
  TextScreen& screen = display_.text;
  screen.lineEnd();
  screen.putText(error.message);
  // The word "in" is added here, so the place is stored without it: "the main menu" gives
  // "Overflow in the main menu".
  if (!place_.empty()) {
    screen.putText(" in ");
    screen.putText(place_);
  }
  // Together with the line end that opens hitAnyKey this leaves a blank line under the message.
  // breakReport has no line end of its own, so its prompt follows directly.
  screen.lineEnd();
  hitAnyKey();
}

void Console::breakReport() {
  display_.text.putText("*Break*");
  hitAnyKey();
}

void Console::shutdown() {
  try {
    printer_.close();
  } catch (const FatalError&) {
    // The run is over; a printer that fails now has nothing left to lose.
  }
  // Reached even when closing the printer fails, because the FatalError is swallowed above;
  // otherwise the terminal would not be restored.
  terminal_.shutdown();
}

}  // namespace console
