#include "loopcalc/design_command.h"

#include <CLI/CLI.hpp>

#include "console/batch/checks.h"
#include "console/batch/number_option.h"
#include "console/model/checked_math.h"
#include "loopcalc/constants.h"

namespace loopcalc {
namespace {

using console::batch::Cell;
using console::batch::Field;

}  // namespace

CLI::App* addDesignCommand(CLI::App& app, DesignOptions& options) {
  using console::batch::addNumber;
  using console::batch::addOptionalNumber;
  CLI::App* command = app.add_subcommand(
      "design", "loop filter time constants, components and bandwidth of a loop design");
  LoopInputs& in = options.inputs;
  addNumber(*command, "--k1", in.vcoGain, "VCO sensitivity, rad/V-s (> 0)");
  addNumber(*command, "--k2", in.detectorGain, "phase detector gain, V/rad (> 0)");
  addNumber(*command, "--phase-margin", in.phaseMarginDeg, "phase margin, degrees (0 < PM < 90)");
  CLI::Option* w0 =
      addOptionalNumber(*command, "--w0", options.w0, "loop natural frequency, rad/s (> 0)");
  addOptionalNumber(*command, "--bandwidth", options.bandwidth,
                    "loop bandwidth, Hz (> 0), instead of --w0: W0 = 6.2832 x HZ")
      ->excludes(w0);
  addNumber(*command, "--c1", in.c1, "loop filter capacitor C1, farads (> 0)");
  addNumber(*command, "--n", in.divideRatio, "divide ratio (> 0)");
  console::batch::addFormatOption(*command, options.format);
  return command;
}

void runDesign(DesignOptions options, console::batch::Output& output) {
  using console::batch::requirePositive;
  LoopInputs& in = options.inputs;
  std::vector<Field> echo{
      {"k1", in.vcoGain}, {"k2", in.detectorGain}, {"phase_margin", in.phaseMarginDeg}};
  if (options.bandwidth) {
    requirePositive("--bandwidth", *options.bandwidth);
    in.w0 = console::storeReal(console::wide(kRoundedTwoPi) * console::wide(*options.bandwidth));
    echo.emplace_back("bandwidth", *options.bandwidth);
  } else if (options.w0) {
    in.w0 = *options.w0;
    echo.emplace_back("w0", in.w0);
  } else {
    throw console::batch::BadInput{"--w0 or --bandwidth is required"};
  }
  echo.insert(echo.end(), {{"c1", in.c1}, {"n", in.divideRatio}});
  requirePositive("--k1", in.vcoGain);
  requirePositive("--k2", in.detectorGain);
  console::batch::requireBetween("--phase-margin", in.phaseMarginDeg, 0, 90);
  requirePositive(options.bandwidth ? "--bandwidth" : "--w0", in.w0);
  requirePositive("--c1", in.c1);
  requirePositive("--n", in.divideRatio);

  const Design d = designLoop(in);
  console::batch::Table table(output, options.format, "loopcalc", "design", echo,
                              {"t1", "t2", "t3", "r1", "r2", "c2", "bandwidth_hz"});
  table.row({d.filter.T1, d.filter.T2, d.filter.T3, d.r1, d.r2, d.c2, d.bandwidthHz});
  table.finish();
}

}  // namespace loopcalc
