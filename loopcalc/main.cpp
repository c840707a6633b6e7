// loopcalc: phase-locked loop analysis, the loop filter design and a stability sweep.
#include "console/frontend/program_main.h"
#include "loopcalc/commands.h"
#include "loopcalc/screens.h"

// Hands the program's name, description and batch entry points to console::runProgram, along with
// the loopcalc::runProgram function, and returns its result as the exit status. Chart pictures are
// switched off here.
int main(int argc, char** argv) {
  const console::ProgramInfo info{"loopcalc",
                                  "Phase-locked loop analysis: loop filter design and a "
                                  "stability sweep, with a dated printed log.",
                                  loopcalc::isBatchCommand,
                                  loopcalc::kBatchUsage,
                                  loopcalc::runBatch,
                                  /*chartPictures=*/false};
  return console::runProgram(info, argc, argv, loopcalc::runProgram);
}
