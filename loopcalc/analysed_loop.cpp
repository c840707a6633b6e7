#include "loopcalc/analysed_loop.h"

#include <CLI/CLI.hpp>

#include "console/batch/checks.h"
#include "console/batch/number_option.h"
#include "console/model/shortest.h"

namespace loopcalc {
namespace {

CLI::Option* addList(CLI::App& command, const std::string& name,
                     std::optional<std::vector<float>>& target, std::size_t count,
                     const std::string& description) {
  return command
      .add_option_function<std::string>(
          name,
          [&target, name, count](const std::string& text) {
            target = console::batch::readNumbers(name, text, count);
          },
          description)
      ->type_name("LIST")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

void requireNotNegative(const std::string& option, float value) {
  if (value < 0) {
    throw console::batch::BadInput{option + ": " + console::shortest(value) + " is below 0"};
  }
}

}  // namespace

void addAnalysedLoopOptions(CLI::App& command, AnalysedLoopOptions& options) {
  using console::batch::addNumber;
  CLI::Option* t = addList(command, "--t", options.t, 3, "filter time constants T1,T2,T3, s");
  addList(command, "--r", options.r, 4, "filter components R1,R2,C1,C2 instead of --t")
      ->excludes(t);
  Loop& loop = options.loop;
  addNumber(command, "--k1", loop.K1, "VCO sensitivity, rad/V-s (> 0)");
  addNumber(command, "--k2", loop.K2, "phase detector gain, V/rad (> 0)");
  addNumber(command, "--n", loop.N, "divide ratio (> 0)");
  addNumber(command, "--t0", loop.T0, "op amp response time constant, s");
  addNumber(command, "--t4", loop.T4, "VCO response time constant, s");
  addNumber(command, "--a0", loop.A0, "op amp gain (> 0)");
}

AnalysedLoop checkAnalysedLoop(const AnalysedLoopOptions& options) {
  using console::batch::requirePositive;
  AnalysedLoop out;
  Loop loop = options.loop;
  if (options.t) {
    const std::vector<float>& t = *options.t;
    loop.filter = {t[0], t[1], t[2]};
    out.echo = {{"t1", t[0]}, {"t2", t[1]}, {"t3", t[2]}};
  } else if (options.r) {
    const std::vector<float>& r = *options.r;
    loop.filter = convertComponents(r[0], r[1], r[2], r[3]);
    out.echo = {{"r1", r[0]}, {"r2", r[1]}, {"c1", r[2]}, {"c2", r[3]}};
  } else {
    throw console::batch::BadInput{"--t or --r is required"};
  }
  requirePositive(options.t ? "--t: T1" : "--r: T1 = R1*C1", loop.filter.T1);
  requireNotNegative(options.t ? "--t: T2" : "--r: T2 = R2*C1", loop.filter.T2);
  requireNotNegative(options.t ? "--t: T3" : "--r: T3 = R2*C2", loop.filter.T3);
  requirePositive("--k1", loop.K1);
  requirePositive("--k2", loop.K2);
  requirePositive("--n", loop.N);
  requireNotNegative("--t0", loop.T0);
  requireNotNegative("--t4", loop.T4);
  requirePositive("--a0", loop.A0);
  out.echo.insert(out.echo.end(), {{"k1", loop.K1},
                                   {"k2", loop.K2},
                                   {"n", loop.N},
                                   {"t0", loop.T0},
                                   {"t4", loop.T4},
                                   {"a0", loop.A0}});
  out.g = activeOpenLoop(loop);
  out.n = loop.N;
  return out;
}

}  // namespace loopcalc
