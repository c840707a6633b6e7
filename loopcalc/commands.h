// The batch commands of loopcalc, "design", "sweep", "noise" and "lock": what the program driver
// needs to find and run them.
#pragma once

#include "console/batch/run_command.h"
#include "loopcalc/design_command.h"
#include "loopcalc/lock_command.h"
#include "loopcalc/noise_command.h"
#include "loopcalc/sweep_command.h"

namespace loopcalc {

// Whether a first argument names a batch command.
bool isBatchCommand(const char* argument);

// The lines that --help adds for the commands.
extern const char* const kBatchUsage;

// The options of both commands and their subcommands on one CLI11 app.
struct Commands {
  DesignOptions design;
  SweepOptions sweep;
  NoiseOptions noise;
  LockOptions lock;
  CLI::App* designCommand = nullptr;
  CLI::App* sweepCommand = nullptr;
  CLI::App* noiseCommand = nullptr;
  CLI::App* lockCommand = nullptr;
};
void addCommands(CLI::App& app, Commands& commands);

// Runs the command that the parsed line chose.
void runChosen(const Commands& commands, console::batch::Output& output);

// Parses argv (argv[1] names the command), runs it and returns the exit status.
int runBatch(int argc, char** argv);

}  // namespace loopcalc
