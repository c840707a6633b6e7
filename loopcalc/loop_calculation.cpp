// The loop parameter calculation. Each step is one formula in double from stored floats, stored
// as a float; a division, root or result out of range ends the program with the fatal report.
#include "loopcalc/loop_calculation.h"

#include <cmath>

#include "console/model/checked_math.h"
#include "loopcalc/constants.h"
#include "loopcalc/output.h"

namespace loopcalc {
namespace {

using console::divide;
using console::End;
using console::power;
using console::squareRoot;
using console::storeReal;
using console::wide;

}  // namespace

Design designLoop(const LoopInputs& in) {
  const float K1 = in.vcoGain, K2 = in.detectorGain, PM = in.phaseMarginDeg, W0 = in.w0;
  const float C1 = in.c1, N = in.divideRatio;
  const float PIC = kDesignPi;
  const float PHI = storeReal(divide(wide(PM) * wide(PIC), 180));
  const float T3 =
      storeReal(divide(divide(1, std::cos(wide(PHI))) - std::tan(wide(PHI)), wide(W0)));
  const float T2 = storeReal(divide(std::tan(wide(PHI)) * 2, wide(W0)));
  const float GK = storeReal(divide(wide(K1), wide(N) * wide(W0) * wide(W0)) * wide(K2));
  const float Q = storeReal(
      divide(1 + power(wide(W0) * (wide(T2) + wide(T3)), 2), 1 + power(wide(W0) * wide(T3), 2)));
  const float T1 = storeReal(squareRoot(wide(Q)) * wide(GK));
  const float R1 = storeReal(divide(wide(T1), wide(C1)));
  const float R2 = storeReal(divide(wide(T2), wide(C1)));
  const float C2 = storeReal(divide(wide(T3), wide(R2)));
  const float BW = storeReal(divide(wide(W0), wide(kRoundedTwoPi)));
  return {{T1, T2, T3}, R1, R2, C2, BW};
}

void printLoop(float C1, const Design& d, console::Console& console) {
  for (Device device : {Device::Printer, Device::Screen}) {
    printRow(console, device,
             {"T1(SEC)", "T2(SEC)", "T3(SEC)", "R1(OHMS)", "R2(OHMS)", "C1", "C2"});
  }
  for (Device device : {Device::Printer, Device::Screen}) {
    printRow(console, device, {d.filter.T1, d.filter.T2, d.filter.T3, d.r1, d.r2, C1, d.c2});
  }
  console.printerNewLine();
  console.printerNewLine();
  // The text is not the last item of its row: the bandwidth follows it in the next zone. The two
  // devices interleave, each with its own column.
  console.printerPrint("LOOP BANDWIDTH(HZ) IS", End::NextZone);
  console.newLine();
  console.print("LOOP BANDWIDTH(HZ) IS", End::NextZone);
  console.printerPrint(d.bandwidthHz);
  console.print(d.bandwidthHz);
}

void loopCalculation(const State& s, console::Console& console) {
  console.setPlace("the loop calculation");
  const Loop& loop = s.loop;
  printLoop(s.C1, designLoop({loop.vcoGain, loop.detectorGain, s.PM, s.W0, s.C1, loop.divideRatio}),
            console);
}

}  // namespace loopcalc
