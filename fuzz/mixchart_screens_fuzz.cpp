// Fuzz target of the whole mixchart screen loop: the input is a script of typed lines (menu
// answers, numbers, junk, Ctrl-P lines) fed through the scripted terminal to a fresh program run.
// It must end only by its own end, a fatal error report or a break, never crash, and leave every
// printed line finished.
#include <cstddef>
#include <cstdint>

#include "fuzz/program_run.h"
#include "mixchart/screens.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::runProgram(data, size, mixchart::runProgram);
  return 0;
}
