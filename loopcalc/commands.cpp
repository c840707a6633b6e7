#include "loopcalc/commands.h"

#include <CLI/CLI.hpp>
#include <string_view>

namespace loopcalc {

const char* const kBatchUsage =
    "Commands (each with --help; --format csv|json|text, csv by default):\n"
    "  loopcalc design --k1 K1 --k2 K2 --phase-margin DEG (--w0 RAD_PER_S | --bandwidth HZ)\n"
    "                  --c1 FARADS --n N\n"
    "      the loop filter's time constants, components and the loop bandwidth\n"
    "  loopcalc sweep (--t T1,T2,T3 | --r R1,R2,C1,C2) --k1 K1 --k2 K2 --n N\n"
    "                 --t0 T0 --t4 T4 --a0 A0 --from HZ --to HZ --per-decade S [--margins]\n"
    "                 [--image FILE.svg|.pdf|.png [--size WxH]]\n"
    "      gain, phase, error and closed-loop response per frequency, and the margins;\n"
    "      --image writes their Bode plot too\n"
    "  Numbers read as on the screen (1E6, 1D3, &H10); a decimal may end in an SI prefix\n"
    "  (f p n u m k M G T: 4.7n, 10k). Numbers are written in the shortest form\n"
    "  that reads back to the same float. A bad argument or value: one line on stderr and\n"
    "  status 2; an arithmetic fault: status 1.\n";

bool isBatchCommand(const char* argument) {
  const std::string_view name = argument;
  return name == "design" || name == "sweep";
}

void addCommands(CLI::App& app, Commands& commands) {
  app.require_subcommand(1);
  commands.designCommand = addDesignCommand(app, commands.design);
  commands.sweepCommand = addSweepCommand(app, commands.sweep);
}

void runChosen(const Commands& commands, console::batch::Output& output) {
  if (commands.designCommand->parsed()) runDesign(commands.design, output);
  if (commands.sweepCommand->parsed()) runSweep(commands.sweep, output);
}

int runBatch(int argc, char** argv) {
  CLI::App app{"Phase-locked loop analysis: loop filter design and a stability sweep.", "loopcalc"};
  Commands commands;
  addCommands(app, commands);
  return console::batch::runCommand(
      app, argc, argv, [&](console::batch::Output& output) { runChosen(commands, output); });
}

}  // namespace loopcalc
