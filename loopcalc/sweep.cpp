// The stability analysis sweep screen; the arithmetic of its rows is in sweep_row.cpp.
#include "loopcalc/sweep.h"

#include "console/model/checked_math.h"
#include "loopcalc/output.h"

namespace loopcalc {

Loop loopOf(const State& s) {
  return {{s.T1, s.T2, s.T3}, s.K1, s.K2, s.N, s.T0, s.T4, s.A0};
}

SweepRange rangeOf(const State& s) {
  return {s.B1, s.B2, s.S1, s.LN10};
}

void sweep(const State& state, console::Console& console) {
  console.setPlace("the stability sweep");
  console.printerPrint("*******************************************************************");
  for (Device device : {Device::Printer, Device::Screen}) {
    printRow(console, device,
             {"  FREQ(HZ)", " G(S)H(S)(DB)", "    DEGREES", "   E/EN(DB)", "   CLR(DB)"});
  }
  const Loop loop = loopOf(state);
  const SweepRange range = rangeOf(state);
  forEachStep(lastStep(range), [&](float I) {
    // Ctrl-Break ends a long sweep between two rows.
    console.checkBreak();
    const Row row = sweepRow(loop, range, console::wide(I));
    for (Device device : {Device::Printer, Device::Screen}) {
      printRow(console, device, {row.F, row.GDB, row.PH, row.EDB, row.CLDB});
    }
  });
}

}  // namespace loopcalc
