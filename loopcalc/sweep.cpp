// The stability analysis sweep screen; the arithmetic of its rows is in sweep_row.cpp.
#include "loopcalc/sweep.h"

#include "console/model/checked_math.h"
#include "loopcalc/output.h"

namespace loopcalc {

void sweep(const State& state, console::Console& console) {
  console.setPlace("the stability sweep");
  console.printerPrint("*******************************************************************");
  for (Device device : {Device::Printer, Device::Screen}) {
    printRow(console, device,
             {"  FREQ(HZ)", " G(S)H(S)(DB)", "    DEGREES", "   E/EN(DB)", "   CLR(DB)"});
  }
  const Loop& loop = state.loop;
  const SweepRange& range = state.range;
  forEachStep(lastStep(range), [&](float I) {
    // Ctrl-Break ends a long sweep between two rows.
    console.checkBreak();
    const Row row = sweepRow(loop, range, console::wide(I));
    for (Device device : {Device::Printer, Device::Screen}) {
      printRow(console, device,
               {row.freqHz, row.gainDb, row.phaseDeg, row.errorDb, row.closedLoopDb});
    }
  });
}

}  // namespace loopcalc
