// mixchart: spurious responses of a frequency mixer, as a table at one frequency or a chart; with
// a command as the first argument, one batch command.
#include "console/frontend/program_main.h"
#include "mixchart/commands.h"
#include "mixchart/screens.h"

int main(int argc, char** argv) {
  console::ProgramInfo info{"mixchart",
                            "Spurious responses of a frequency mixer: a table at one "
                            "frequency or a spur chart."};
  info.isBatchCommand = mixchart::isCommand;
  info.batchUsage = mixchart::kCommandUsage;
  info.runBatch = mixchart::runCommand;
  return console::runProgram(info, argc, argv, mixchart::runProgram);
}
