/*
 * Turns checked command-line options into one open loop G and its divide ratio, whichever of the
 * two kinds of loop they describe, and passes the echo fields on.
 */
#include "loopcalc/analysed_loop.h"

#include "console/batch/checks.h"
#include "console/batch/run_command.h"
#include "console/model/shortest.h"

namespace loopcalc {
namespace {

void requireNotNegative(const std::string& name, float value) {
  // The negated comparison also refuses NaN, which value < 0 would let through; zero passes, so T2
  // and T3 may be 0 though T1 must be positive.
  if (!(value >= 0)) {
    throw console::batch::BadInput{name + ": " + console::shortest(value) + " is below 0"};
  }
}

}  // namespace

AnalysedLoop checkAnalysedLoop(const LoopOptions& options) {
  Checked<LoopModel> checked = checkLoopOptions(options);
  AnalysedLoop out;
  out.echo = std::move(checked.echo);
  if (const Loop* loop = std::get_if<Loop>(&checked.value)) {
    const std::string filter = options.t ? "--t: " : options.r ? "--r: " : "the design's ";
    console::batch::requirePositive(filter + "T1", loop->filter.T1);
    requireNotNegative(filter + "T2", loop->filter.T2);
    requireNotNegative(filter + "T3", loop->filter.T3);
    out.g = activeOpenLoop(*loop);
    out.n = loop->divideRatio;
  } else {
    const ChargePumpParts& parts = std::get<ChargePumpParts>(checked.value);
    out.g = chargePumpOpenLoop(parts);
    out.n = parts.n;
  }
  return out;
}

}  // namespace loopcalc
