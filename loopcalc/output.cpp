// Printing helpers of loopcalc.
#include "loopcalc/output.h"

namespace loopcalc {

using console::End;

void printRow(console::Console& console, Device device,
              std::initializer_list<console::Item> items) {
  std::size_t left = items.size();
  for (const console::Item& item : items) {
    const End end = --left == 0 ? End::NewLine : End::NextZone;
    console.print(device, item, end);
  }
}

void ask(console::Console& console, std::string_view question) {
  console.printerPrint(question);
  console.print(question, End::None);
}

std::vector<float> answerReals(console::Console& console, std::size_t count) {
  return console.inputReals("", true, count);
}

std::string answerText(console::Console& console) {
  return console.inputText("", true);
}

}  // namespace loopcalc
