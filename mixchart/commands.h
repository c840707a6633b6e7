// The batch commands of mixchart: "table" and "chart", run from the command line and ended at
// once, with no terminal and no printer.
#pragma once

#include <CLI/CLI.hpp>

#include "console/batch/run_command.h"
#include "mixchart/chart_command.h"
#include "mixchart/free_command.h"
#include "mixchart/plan_command.h"
#include "mixchart/table_command.h"

namespace mixchart {

// Whether a first argument names a command.
bool isCommand(const char* argument);

// The lines the program's --help lists the commands with.
extern const char* const kCommandUsage;

// The program's command line with its commands, and the options they fill.
struct Commands {
  explicit Commands(CLI::App& app);
  // Runs the command the parsed line chose.
  void run(console::batch::Output& output) const;

  TableOptions table;
  ChartOptions chart;
  FreeOptions free;
  PlanOptions plan;
  CLI::App* tableCommand;
  CLI::App* chartCommand;
  CLI::App* freeCommand;
  CLI::App* planCommand;
};

// Runs the command named by argv[1] and returns the exit status (console::batch::runCommand).
int runCommand(int argc, char** argv);

}  // namespace mixchart
