#include "loopcalc/design_command.h"

#include <CLI/CLI.hpp>

#include "console/batch/checks.h"
#include "console/batch/number_option.h"
#include "console/model/checked_math.h"

namespace loopcalc {
namespace {

using console::batch::Cell;
using console::batch::Field;

// The loop calculation's own constant for two pi, single precision as written.
constexpr float kTwoPi = 6.2832f;

}  // namespace

CLI::App* addDesignCommand(CLI::App& app, DesignOptions& options) {
  using console::batch::addNumber;
  using console::batch::addOptionalNumber;
  CLI::App* command = app.add_subcommand(
      "design", "loop filter time constants, components and bandwidth of a loop design");
  LoopInputs& in = options.inputs;
  addNumber(*command, "--k1", in.K1, "VCO sensitivity, rad/V-s (> 0)");
  addNumber(*command, "--k2", in.K2, "phase detector gain, V/rad (> 0)");
  addNumber(*command, "--phase-margin", in.PM, "phase margin, degrees (0 < PM < 90)");
  CLI::Option* w0 =
      addOptionalNumber(*command, "--w0", options.w0, "loop natural frequency, rad/s (> 0)");
  addOptionalNumber(*command, "--bandwidth", options.bandwidth,
                    "loop bandwidth, Hz (> 0), instead of --w0: W0 = 6.2832 x HZ")
      ->excludes(w0);
  addNumber(*command, "--c1", in.C1, "loop filter capacitor C1, farads (> 0)");
  addNumber(*command, "--n", in.N, "divide ratio (> 0)");
  console::batch::addFormatOption(*command, options.format);
  return command;
}

void runDesign(DesignOptions options, console::batch::Output& output) {
  using console::batch::requirePositive;
  LoopInputs& in = options.inputs;
  std::vector<Field> echo{{"k1", in.K1}, {"k2", in.K2}, {"phase_margin", in.PM}};
  if (options.bandwidth) {
    requirePositive("--bandwidth", *options.bandwidth);
    in.W0 = console::storeReal(console::wide(kTwoPi) * console::wide(*options.bandwidth));
    echo.emplace_back("bandwidth", *options.bandwidth);
  } else if (options.w0) {
    in.W0 = *options.w0;
    echo.emplace_back("w0", in.W0);
  } else {
    throw console::batch::BadInput{"--w0 or --bandwidth is required"};
  }
  echo.insert(echo.end(), {{"c1", in.C1}, {"n", in.N}});
  requirePositive("--k1", in.K1);
  requirePositive("--k2", in.K2);
  console::batch::requireBetween("--phase-margin", in.PM, 0, 90);
  requirePositive(options.bandwidth ? "--bandwidth" : "--w0", in.W0);
  requirePositive("--c1", in.C1);
  requirePositive("--n", in.N);

  const Design d = designLoop(in);
  console::batch::Table table(output, options.format, "loopcalc", "design", echo,
                              {"t1", "t2", "t3", "r1", "r2", "c2", "bandwidth_hz"});
  table.row({d.T1, d.T2, d.T3, d.R1, d.R2, d.C2, d.BW});
  table.finish();
}

}  // namespace loopcalc
