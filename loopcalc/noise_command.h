// loopcalc noise: the phase noise at the loop's output, per source (the reference, the phase
// detector's floor and flicker, the VCO) and in total, at the sweep's frequencies, with the RMS
// phase error and jitter of the total over a range, and its plot.
#pragma once

#include <optional>
#include <string>

#include "console/batch/picture_options.h"
#include "console/batch/table.h"
#include "loopcalc/analysed_loop.h"

namespace loopcalc {

struct NoiseOptions {
  LoopOptions loop;                 // the loop, as loopcalc sweep takes it
  double fpd = 0;                   // --fpd: the phase detector's frequency, Hz
  double from = 0;                  // --from
  double to = 0;                    // --to
  double perDecade = 0;             // --per-decade
  std::string refNoise;             // --ref-noise: a profile, empty when not given
  std::optional<double> fref;       // --fref: the reference's own frequency
  std::string vcoNoise;             // --vco-noise
  std::optional<double> pdFom;      // --pd-fom: the normalized 1 Hz floor, dBc/Hz
  std::optional<double> pdFlicker;  // --pd-flicker: the normalized flicker, dBc/Hz
  std::string integrate;            // --integrate F1:F2, empty: the whole range
  bool jitterOnly = false;          // --jitter
  console::batch::PictureOptions picture;
  console::batch::Format format = console::batch::Format::Csv;
};

CLI::App* addNoiseCommand(CLI::App& app, NoiseOptions& options);

// Checks (BadInput), then writes the rows and the jitter in the chosen form, and the plot.
void runNoise(const NoiseOptions& options, console::batch::Output& output);

}  // namespace loopcalc
