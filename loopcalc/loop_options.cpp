/*
 * Registers the command-line options of a phase-locked loop and turns the parsed values into a
 * loop, or the targets of a design, with its inputs checked. addLoopOptions binds the options to
 * the fields of one LoopOptions, which parsing then fills. Afterwards checkDesignTargets or
 * checkLoopOptions refuses the options of the other loop and branches on whether --kphi was given.
 * Input that fails a check leaves as a BadInput naming an option; otherwise the value returns
 * together with the echo list of the inputs behind it.
 */
#include "loopcalc/loop_options.h"

#include <CLI/CLI.hpp>
#include <utility>

#include "console/batch/checks.h"
#include "console/batch/run_command.h"
#include "console/model/checked_math.h"
#include "console/model/shortest.h"
#include "loopcalc/constants.h"

namespace loopcalc {
namespace {

using console::batch::BadInput;
using console::batch::Field;
using console::batch::requirePositive;
using console::batch::requirePositiveDouble;

// A list option of count numbers separated by commas.
CLI::Option* addNumbers(CLI::App& command, const std::string& name,
                        std::optional<std::vector<float>>& target, std::size_t count,
                        const std::string& description) {
  // The callback runs during parsing, after this function has returned, so it keeps its own copies
  // of name and count. It holds target by reference: the LoopOptions must outlive the parse. If
  // the option is repeated, the last list wins.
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

// An option as the command line gave it: its name and whether it was given.
struct Given {
  const char* name;
  bool given;
};

template <class Value>
Given given(const char* name, const std::optional<Value>& value) {
  return {name, value.has_value()};
}

// The first of the options that was given, or null.
const char* firstGiven(std::initializer_list<Given> options) {
  // List order decides which name an error message shows when several options were given.
  for (const Given& option : options) {
    if (option.given) return option.name;
  }
  return nullptr;
}

// --n, --c1, --bandwidth and --phase-margin are missing here because the charge-pump loop accepts
// them too.
std::vector<Given> activeOnly(const LoopOptions& o) {
  return {given("--k1", o.k1), given("--k2", o.k2), given("--t", o.t),   given("--r", o.r),
          given("--t0", o.t0), given("--t4", o.t4), given("--a0", o.a0), given("--w0", o.w0)};
}

// --kphi needs no entry: this list is consulted when --kphi is absent.
std::vector<Given> chargePumpOnly(const LoopOptions& o) {
  return {given("--kvco", o.kvco),   given("--c2", o.c2),  given("--c3", o.c3),
          given("--r2", o.r2),       given("--r3", o.r3),  given("--order", o.order),
          given("--gamma", o.gamma), given("--t31", o.t31)};
}

// Runs before either loop reads its values, so a stray option is reported instead of being
// silently ignored. For example, --kphi together with --k1 is refused, naming --k1.
void refuseOtherLoop(const LoopOptions& o) {
  if (o.kphi) {
    for (const Given& option : activeOnly(o)) {
      if (option.given) {
        throw BadInput{std::string(option.name) +
                       " is an option of the active loop, not of a charge-pump loop (--kphi)"};
      }
    }
  } else {
    for (const Given& option : chargePumpOnly(o)) {
      if (option.given) {
        throw BadInput{std::string(option.name) +
                       " is an option of a charge-pump loop, which --kphi selects"};
      }
    }
  }
}

void requireNotNegative(const char* name, float value) {
  // The negated test also refuses NaN, for which value >= 0 is false; value < 0 would let it
  // through. Zero passes.
  if (!(value >= 0)) {
    throw BadInput{std::string(name) + ": " + console::shortest(value) + " is below 0"};
  }
}

// The result refers into the caller's optional, so it is valid as long as the LoopOptions is.
const TypedNumber& required(const char* name, const std::optional<TypedNumber>& value) {
  if (!value) throw BadInput{std::string(name) + " is required"};
  return *value;
}

// The active loop takes its inputs in float through this, the charge-pump loop in double through
// precise().
float single(const char* name, const std::optional<TypedNumber>& value) {
  return required(name, value).single;
}

double precise(const char* name, const std::optional<TypedNumber>& value) {
  return required(name, value).precise;
}

Checked<DesignTargets> activeTargets(const LoopOptions& o) {
  LoopInputs in;
  in.vcoGain = single("--k1", o.k1);
  in.detectorGain = single("--k2", o.k2);
  in.phaseMarginDeg = single("--phase-margin", o.phaseMargin);
  std::vector<Field> echo{
      {"k1", in.vcoGain}, {"k2", in.detectorGain}, {"phase_margin", in.phaseMarginDeg}};
  // --bandwidth is looked at first and --w0 serves as the alternative; the echo shows whichever
  // one was used.
  if (o.bandwidth) {
    // Checked before the conversion, so that the check sees the number as typed and not the
    // derived W0.
    requirePositive("--bandwidth", o.bandwidth->single);
    // Converts Hz to rad/s with the rounded constant; by the formula in the help text, 100 Hz
    // gives 628.32 rad/s. Another value of 2 pi here would change the designed filter.
    in.w0 = console::storeReal(console::wide(kRoundedTwoPi) * console::wide(o.bandwidth->single));
    echo.emplace_back("bandwidth", o.bandwidth->single);
  } else if (o.w0) {
    in.w0 = o.w0->single;
    echo.emplace_back("w0", in.w0);
  } else {
    throw BadInput{"--w0 or --bandwidth is required"};
  }
  in.c1 = single("--c1", o.c1);
  in.divideRatio = single("--n", o.n);
  echo.insert(echo.end(), {{"c1", in.c1}, {"n", in.divideRatio}});
  requirePositive("--k1", in.vcoGain);
  requirePositive("--k2", in.detectorGain);
  console::batch::requireBetween("--phase-margin", in.phaseMarginDeg, 0, 90);
  // For --w0 this is the first range check. With --bandwidth it tests the derived value, under the
  // name of the option the user gave.
  requirePositive(o.bandwidth ? "--bandwidth" : "--w0", in.w0);
  requirePositive("--c1", in.c1);
  requirePositive("--n", in.divideRatio);
  return {in, std::move(echo)};
}

Checked<DesignTargets> chargePumpTargets(const LoopOptions& o) {
  // refuseOtherLoop lets --c1 through because both loops use it, so a charge-pump design has to
  // refuse it here.
  if (o.c1) throw BadInput{"--c1: a charge-pump design computes its parts"};
  ChargePumpTargets in;
  in.kphi = precise("--kphi", o.kphi);
  in.kvco = precise("--kvco", o.kvco);
  in.n = precise("--n", o.n);
  in.bandwidthHz = precise("--bandwidth", o.bandwidth);
  in.phaseMarginDeg = precise("--phase-margin", o.phaseMargin);
  requirePositiveDouble("--kphi", in.kphi);
  requirePositiveDouble("--kvco", in.kvco);
  requirePositiveDouble("--n", in.n);
  requirePositiveDouble("--bandwidth", in.bandwidthHz);
  console::batch::requireBetweenDouble("--phase-margin", in.phaseMarginDeg, 0, 90);
  if (o.order) {
    // The comparison is exact, so 2.5 is refused and the cast below loses nothing. Without --order
    // the default in ChargePumpTargets stays.
    if (o.order->precise != 2 && o.order->precise != 3) {
      throw BadInput{"--order: " + console::shortest(o.order->precise) + " is not 2 or 3"};
    }
    in.order = static_cast<int>(o.order->precise);
  }
  if (o.gamma) in.gamma = o.gamma->precise;
  if (o.t31) in.t31 = o.t31->precise;
  // Both ratios are checked whether given or left at their defaults, and --t31 even when the order
  // is 2.
  requirePositiveDouble("--gamma", in.gamma);
  requirePositiveDouble("--t31", in.t31);
  std::vector<Field> echo{{"kphi", in.kphi},
                          {"kvco", in.kvco},
                          {"n", in.n},
                          {"bandwidth", in.bandwidthHz},
                          {"phase_margin", in.phaseMarginDeg},
                          {"order", std::int64_t{in.order}},
                          {"gamma", in.gamma}};
  // An order 2 design leaves t31 out of the echo.
  if (in.order == 3) echo.emplace_back("t31", in.t31);
  return {in, std::move(echo)};
}

Checked<LoopModel> chargePumpLoop(const LoopOptions& o) {
  // The part options and the design options are two exclusive ways to give the filter. --kvco and
  // --n are in neither list because both ways need them.
  const char* part = firstGiven({given("--c1", o.c1), given("--c2", o.c2), given("--r2", o.r2),
                                 given("--c3", o.c3), given("--r3", o.r3)});
  const char* design =
      firstGiven({given("--bandwidth", o.bandwidth), given("--phase-margin", o.phaseMargin),
                  given("--order", o.order), given("--gamma", o.gamma), given("--t31", o.t31)});
  // One design option is enough to choose the design; chargePumpTargets then demands the others it
  // requires. With --c2 and --bandwidth both given, the message names --c2 as the part and
  // --bandwidth as the design option.
  if (design) {
    if (part) {
      throw BadInput{std::string(part) + ": the parts are designed from " + design +
                     "; give the one or the other"};
    }
    Checked<DesignTargets> targets = chargePumpTargets(o);
    return {designChargePump(std::get<ChargePumpTargets>(targets.value)).parts,
            std::move(targets.echo)};
  }
  ChargePumpParts p;
  p.kphi = precise("--kphi", o.kphi);
  p.kvco = precise("--kvco", o.kvco);
  p.n = precise("--n", o.n);
  p.c1 = precise("--c1", o.c1);
  p.c2 = precise("--c2", o.c2);
  p.r2 = precise("--r2", o.r2);
  // C3 and R3 come as a pair. These two checks let the presence of --c3 alone decide the order,
  // and make both dereferences further down valid.
  if (o.c3 && !o.r3) throw BadInput{"--c3 needs --r3"};
  if (o.r3 && !o.c3) throw BadInput{"--r3 needs --c3"};
  p.order = o.c3 ? 3 : 2;
  std::vector<Field> echo{{"kphi", p.kphi}, {"kvco", p.kvco}, {"n", p.n},
                          {"c1", p.c1},     {"c2", p.c2},     {"r2", p.r2}};
  // The echo names double as option names: "kphi" is checked as --kphi. Each field in the list
  // must hold a double at this point, since std::get throws on another type.
  for (const auto& [name, value] : echo)
    requirePositiveDouble("--" + name, std::get<double>(value));
  if (p.order == 3) {
    p.c3 = o.c3->precise;
    p.r3 = o.r3->precise;
    requirePositiveDouble("--c3", p.c3);
    requirePositiveDouble("--r3", p.r3);
    echo.insert(echo.end(), {{"c3", p.c3}, {"r3", p.r3}});
  }
  return {p, std::move(echo)};
}

Checked<LoopModel> activeLoop(const LoopOptions& o) {
  // --t and --r give the filter directly, while the options in the next list ask for a design.
  // --k1, --k2 and --n belong to both ways.
  const char* filter = firstGiven({given("--t", o.t), given("--r", o.r)});
  const char* design = firstGiven({given("--phase-margin", o.phaseMargin), given("--w0", o.w0),
                                   given("--bandwidth", o.bandwidth), given("--c1", o.c1)});
  Loop loop;
  std::vector<Field> echo;
  if (filter && design) {
    throw BadInput{std::string(design) + ": the filter is given by " + filter +
                   "; give the one or the other"};
  }
  if (design) {
    Checked<DesignTargets> targets = activeTargets(o);
    // A reference into targets, which has to stay alive while it is used; moving the echo out
    // below leaves the value untouched.
    const LoopInputs& in = std::get<LoopInputs>(targets.value);
    loop.filter = designLoop(in).filter;
    loop.vcoGain = in.vcoGain;
    loop.detectorGain = in.detectorGain;
    loop.divideRatio = in.divideRatio;
    echo = std::move(targets.echo);
  } else {
    if (o.t) {
      const std::vector<float>& t = *o.t;
      // Indexing relies on the list length of 3 that addLoopOptions passes for --t, as the --r
      // branch relies on 4.
      loop.filter = {t[0], t[1], t[2]};
      echo = {{"t1", t[0]}, {"t2", t[1]}, {"t3", t[2]}};
    } else if (o.r) {
      const std::vector<float>& r = *o.r;
      loop.filter = convertComponents(r[0], r[1], r[2], r[3]);
      echo = {{"r1", r[0]}, {"r2", r[1]}, {"c1", r[2]}, {"c2", r[3]}};
    } else {
      throw BadInput{"--t or --r is required"};
    }
    // The designed branch skips these checks because activeTargets has already made them.
    loop.vcoGain = single("--k1", o.k1);
    loop.detectorGain = single("--k2", o.k2);
    loop.divideRatio = single("--n", o.n);
    requirePositive("--k1", loop.vcoGain);
    requirePositive("--k2", loop.detectorGain);
    requirePositive("--n", loop.divideRatio);
    echo.insert(echo.end(),
                {{"k1", loop.vcoGain}, {"k2", loop.detectorGain}, {"n", loop.divideRatio}});
  }
  // Needed whichever way the filter was given, as the design does not supply them. The two time
  // constants may be 0, but the op amp gain may not.
  loop.opAmpResponse = single("--t0", o.t0);
  loop.vcoResponse = single("--t4", o.t4);
  loop.opAmpGain = single("--a0", o.a0);
  requireNotNegative("--t0", loop.opAmpResponse);
  requireNotNegative("--t4", loop.vcoResponse);
  requirePositive("--a0", loop.opAmpGain);
  echo.insert(echo.end(),
              {{"t0", loop.opAmpResponse}, {"t4", loop.vcoResponse}, {"a0", loop.opAmpGain}});
  return {loop, std::move(echo)};
}

}  // namespace

void addLoopOptions(CLI::App& command, LoopOptions& o, LoopUse use) {
  using console::batch::addTypedNumber;
  // For a design, the filter, response and part options are not registered, so their fields stay
  // empty and the checks treat them as not given.
  const bool sweep = use == LoopUse::Sweep;
  if (sweep) {
    CLI::Option* t = addNumbers(command, "--t", o.t, 3, "active filter time constants T1,T2,T3, s");
    addNumbers(command, "--r", o.r, 4, "active filter components R1,R2,C1,C2 instead of --t")
        ->excludes(t);
  }
  addTypedNumber(command, "--k1", o.k1, "active loop: VCO sensitivity, rad/V-s (> 0)");
  addTypedNumber(command, "--k2", o.k2, "active loop: phase detector gain, V/rad (> 0)");
  addTypedNumber(command, "--n", o.n, "divide ratio (> 0)");
  if (sweep) {
    addTypedNumber(command, "--t0", o.t0, "active loop: op amp response time constant, s (>= 0)");
    addTypedNumber(command, "--t4", o.t4, "active loop: VCO response time constant, s (>= 0)");
    addTypedNumber(command, "--a0", o.a0, "active loop: op amp gain (> 0)");
  }
  const std::string designed = sweep ? " (a sweep of the design instead of the filter)" : "";
  addTypedNumber(command, "--phase-margin", o.phaseMargin,
                 "design: phase margin, degrees (0 < PM < 90)" + designed);
  // Registered before --bandwidth, which needs the pointer to exclude it.
  CLI::Option* w0 = addTypedNumber(command, "--w0", o.w0,
                                   "active design: the crossover aimed at W0, rad/s (> 0)");
  addTypedNumber(command, "--bandwidth", o.bandwidth,
                 "design: the crossover aimed at, Hz (> 0); for the active loop instead of "
                 "--w0: W0 = 6.2832 x HZ")
      ->excludes(w0);
  addTypedNumber(command, "--c1", o.c1,
                 sweep ? "active design's C1, or the charge-pump filter's C1, farads (> 0)"
                       : "active design: loop filter capacitor C1, farads (> 0)");
  addTypedNumber(command, "--kphi", o.kphi,
                 "charge-pump loop: the pump current Kphi, amperes (> 0); selects this loop");
  addTypedNumber(command, "--kvco", o.kvco, "charge-pump loop: VCO gain, Hz/V (> 0)");
  if (sweep) {
    addTypedNumber(command, "--c2", o.c2, "charge-pump filter: C2, farads (> 0)");
    addTypedNumber(command, "--r2", o.r2, "charge-pump filter: R2, ohms (> 0)");
    addTypedNumber(command, "--c3", o.c3, "charge-pump filter, order 3: C3, farads (> 0)");
    addTypedNumber(command, "--r3", o.r3, "charge-pump filter, order 3: R3, ohms (> 0)");
  }
  addTypedNumber(command, "--order", o.order, "charge-pump design: filter order, 2 or 3 (3)");
  addTypedNumber(command, "--gamma", o.gamma, "charge-pump design: gamma (> 0, 1)");
  addTypedNumber(command, "--t31", o.t31, "charge-pump design, order 3: T3/T1 (> 0, 0.6)");
}

Checked<DesignTargets> checkDesignTargets(const LoopOptions& o) {
  refuseOtherLoop(o);
  return o.kphi ? chargePumpTargets(o) : activeTargets(o);
}

// The active loop comes back as a Loop and the charge-pump loop as ChargePumpParts, so a caller
// must look at which alternative the variant holds.
Checked<LoopModel> checkLoopOptions(const LoopOptions& o) {
  refuseOtherLoop(o);
  return o.kphi ? chargePumpLoop(o) : activeLoop(o);
}

}  // namespace loopcalc
