/*
 * Declares the four batch commands on one CLI11 parser and runs the one that the command line
 * names. runBatch owns the parser and the option storage; addCommands registers the commands and
 * keeps the subcommand pointers it gets back, and runChosen asks those pointers which command was
 * parsed. addCommands therefore has to come before parsing, and parsing before runChosen.
 */
#include "loopcalc/commands.h"

#include <CLI/CLI.hpp>
#include <string_view>

namespace loopcalc {

// A plain literal, independent of the options registered: a new command has to be described here
// by hand, besides its entries in isBatchCommand, Commands, addCommands and runChosen.
const char* const kBatchUsage =
    "Commands (each with --help; --format csv|json|text, csv by default):\n"
    "  loopcalc design --k1 K1 --k2 K2 --phase-margin DEG (--w0 RAD_PER_S | --bandwidth HZ)\n"
    "                  --c1 FARADS --n N\n"
    "      the active loop filter's time constants, components and the loop bandwidth\n"
    "  loopcalc design --kphi AMPS --kvco HZ_PER_V --n N --bandwidth HZ --phase-margin DEG\n"
    "                  [--order 2|3] [--gamma G] [--t31 RATIO]\n"
    "      a charge-pump loop's passive filter: c1,c2,c3,r2,r3,t1,t2,t3 and its margins\n"
    "    both: [--series E6|E12|E24|E48|E96] [--part-tolerance R=x%,C=x%\n"
    "          [--trials K] [--seed S]]: the parts rounded, and their spread\n"
    "  loopcalc sweep (--t T1,T2,T3 | --r R1,R2,C1,C2) --k1 K1 --k2 K2 --n N\n"
    "                 --t0 T0 --t4 T4 --a0 A0 --from HZ --to HZ --per-decade S [--margins]\n"
    "                 [--image FILE.svg|.pdf|.png [--size WxH]]\n"
    "      gain, phase, error and closed-loop response per frequency, and the margins;\n"
    "      --image writes their Bode plot too. In place of --t or --r, the design's inputs\n"
    "      (--phase-margin, --w0 or --bandwidth, --c1) sweep the design.\n"
    "  loopcalc sweep --kphi AMPS --kvco HZ_PER_V --n N --c1 F --c2 F --r2 OHMS\n"
    "                 [--c3 F --r3 OHMS] --from HZ --to HZ --per-decade S ...\n"
    "      the same for a charge-pump loop, in double precision; in place of the parts,\n"
    "      --bandwidth --phase-margin [--order --gamma --t31] sweep its design.\n"
    "  loopcalc noise LOOP --fpd HZ --from HZ --to HZ --per-decade S\n"
    "                 [--ref-noise F:DBC,... [--fref HZ]] [--vco-noise F:DBC,...]\n"
    "                 [--pd-fom DBC_HZ] [--pd-flicker DBC_HZ] [--integrate F1:F2] [--jitter]\n"
    "                 [--image FILE [--size WxH]]\n"
    "      phase noise at the output per source and in total, its RMS phase and jitter\n"
    "  loopcalc lock LOOP --step HZ --tolerance HZ [--until S] [--points K] [--lock-time]\n"
    "                [--image FILE [--size WxH]]\n"
    "      frequency error after a step of the output frequency, and the lock time\n"
    "  LOOP is the loop as sweep takes it: the active loop or a charge-pump loop (--kphi),\n"
    "       its filter given or designed\n"
    "  Numbers read as on the screen (1E6, 1D3, &H10); a decimal may end in an SI prefix\n"
    "  (f p n u m k M G T: 4.7n, 10k). The active loop's numbers are written in the shortest\n"
    "  form that reads back to the same float, as the screens store them; the charge-pump\n"
    "  loops' are doubles, written the same way. A bad argument or value: one line on stderr\n"
    "  and status 2; an arithmetic fault or a filter that does not exist: status 1.\n";

// The match is exact and case-sensitive, so "design" is a batch command while "Design" and
// "--help" are not. The argument must not be null, because the string_view is built by reading up
// to its terminator.
bool isBatchCommand(const char* argument) {
  const std::string_view name = argument;
  return name == "design" || name == "sweep" || name == "noise" || name == "lock";
}

void addCommands(CLI::App& app, Commands& commands) {
  // Makes CLI11 refuse a line that names no command, so after a successful parse one of the
  // pointers set below reports parsed().
  app.require_subcommand(1);
  commands.designCommand = addDesignCommand(app, commands.design);
  commands.sweepCommand = addSweepCommand(app, commands.sweep);
  commands.noiseCommand = addNoiseCommand(app, commands.noise);
  commands.lockCommand = addLockCommand(app, commands.lock);
}

// The tests are separate ifs and rely on the parser's limit of one command per line. The pointers
// start out null and are dereferenced unchecked, so addCommands must have filled them.
void runChosen(const Commands& commands, console::batch::Output& output) {
  if (commands.designCommand->parsed()) runDesign(commands.design, output);
  if (commands.sweepCommand->parsed()) runSweep(commands.sweep, output);
  if (commands.noiseCommand->parsed()) runNoise(commands.noise, output);
  if (commands.lockCommand->parsed()) runLock(commands.lock, output);
}

int runBatch(int argc, char** argv) {
  CLI::App app{
      "Phase-locked loop analysis: loop filter design, a stability sweep, phase noise and lock "
      "time.",
      "loopcalc"};
  Commands commands;
  addCommands(app, commands);
  // The callback holds commands by reference, so it has to run before this function returns.
  return console::batch::runCommand(
      app, argc, argv, [&](console::batch::Output& output) { runChosen(commands, output); });
}

}  // namespace loopcalc
