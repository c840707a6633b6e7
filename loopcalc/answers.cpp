// Input helpers of loopcalc.
#include "loopcalc/answers.h"

namespace loopcalc {

// Sends the same text to two outputs: the printer call takes no end argument, while the screen
// call needs End::None to leave the row open.
void ask(console::Console& console, std::string_view question) {
  console.printerPrint(question);
  console.print(question, console::End::None);
}

std::vector<float> answerReals(console::Console& console, std::size_t count) {
  return console.inputReals("", true, count);
}

std::string answerText(console::Console& console) {
  return console.inputText("", true);
}

}  // namespace loopcalc
