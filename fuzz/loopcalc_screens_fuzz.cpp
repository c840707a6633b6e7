// Fuzz target of the whole loopcalc screen loop: the input is a script of typed lines (menu
// letters, filter values, gains, sweep ranges, junk, Ctrl-P lines) fed through the scripted
// terminal to a fresh program run. The program never ends by itself: the end of the script or
// the bound on Ctrl-Break checks (one per sweep row) ends it with a break, or a fatal error with
// its report. It must never crash and must leave every printed line finished.
#include <cstddef>
#include <cstdint>

#include "fuzz/program_run.h"
#include "loopcalc/screens.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::runProgram(data, size, loopcalc::runProgram);
  return 0;
}
