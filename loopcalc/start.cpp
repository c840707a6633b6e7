// The program start: a clear screen, the dated heading of the printed log and the two banners,
// which differ between the screen and the printer.
#include <string_view>

#include "loopcalc/screens.h"

namespace loopcalc {
namespace {

constexpr std::string_view kName = "TOLMAREN";
constexpr std::string_view kScreenBanner =
    "*******************PLL ANALYSIS******************************";
constexpr std::string_view kPrinterBanner =
    "******************PLL ANALYSIS*************************************";

}  // namespace

Screen programStart(State&, console::Console& console) {
  console.setPlace("the program start");
  console.clearScreen();
  console.printerNewLine();
  console.printerNewLine();
  console.printerPrint(console.dateText());
  console.print(kName);
  console.printerPrint(kName);
  console.print(kScreenBanner);
  console.printerPrint(kPrinterBanner);
  return Screen::FirstMenu;
}

}  // namespace loopcalc
