#include "loopcalc/design_command.h"

#include <CLI/CLI.hpp>

#include "loopcalc/charge_pump_design.h"
#include "loopcalc/loop_response.h"

namespace loopcalc {
namespace {

using console::batch::Cell;
using console::batch::Field;

template <class Real>
Cell optionalCell(const std::optional<Real>& value) {
  if (value) return *value;
  return {};
}

void writeActive(const DesignOptions& options, const LoopInputs& in, const std::vector<Field>& echo,
                 console::batch::Output& output) {
  const Design d = designLoop(in);
  console::batch::Table table(output, options.format, "loopcalc", "design", echo,
                              {"t1", "t2", "t3", "r1", "r2", "c2", "bandwidth_hz"});
  table.row({d.filter.T1, d.filter.T2, d.filter.T3, d.r1, d.r2, d.c2, d.bandwidthHz});
  table.finish();
}

void writeChargePump(const DesignOptions& options, const ChargePumpTargets& in,
                     const std::vector<Field>& echo, console::batch::Output& output) {
  const ChargePumpDesign d = designChargePump(in);
  const ChargePumpParts& p = d.parts;
  const std::optional<Crossover> at = exactCrossover(chargePumpOpenLoop(p), in.bandwidthHz);
  const bool third = p.order == 3;
  console::batch::Table table(
      output, options.format, "loopcalc", "design", echo,
      {"c1", "c2", "c3", "r2", "r3", "t1", "t2", "t3", "crossover_hz", "phase_margin_deg"},
      console::batch::kDoubleColumnWidth);
  const auto ofOrder3 = [third](double value) {
    return third ? std::optional<double>(value) : std::nullopt;
  };
  std::vector<Cell> cells;
  for (const std::optional<double>& value :
       {std::optional<double>(p.c1), std::optional<double>(p.c2), ofOrder3(p.c3),
        std::optional<double>(p.r2), ofOrder3(p.r3), std::optional<double>(d.t1),
        std::optional<double>(d.t2), ofOrder3(d.t3),
        at ? std::optional<double>(at->hz) : std::nullopt,
        at ? std::optional<double>(at->phaseMarginDeg) : std::nullopt}) {
    cells.push_back(optionalCell(value));
  }
  table.row(cells);
  table.finish();
}

}  // namespace

CLI::App* addDesignCommand(CLI::App& app, DesignOptions& options) {
  CLI::App* command = app.add_subcommand(
      "design", "loop filter time constants, components and bandwidth of a loop design");
  addLoopOptions(*command, options.loop, LoopUse::Design);
  console::batch::addFormatOption(*command, options.format);
  return command;
}

void runDesign(DesignOptions options, console::batch::Output& output) {
  const Checked<DesignTargets> targets = checkDesignTargets(options.loop);
  if (const LoopInputs* in = std::get_if<LoopInputs>(&targets.value)) {
    writeActive(options, *in, targets.echo, output);
  } else {
    writeChargePump(options, std::get<ChargePumpTargets>(targets.value), targets.echo, output);
  }
}

}  // namespace loopcalc
