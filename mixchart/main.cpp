// mixchart: spurious responses of a frequency mixer, as a table at one frequency or a chart.
#include "console/frontend/program_main.h"
#include "mixchart/screens.h"

int main(int argc, char** argv) {
  const console::ProgramInfo info{"mixchart",
                                  "Spurious responses of a frequency mixer: a table at one "
                                  "frequency or a spur chart."};
  return console::runProgram(info, argc, argv, mixchart::runProgram);
}
