// The loop parameter calculation. Each step is one formula in double from stored floats, stored
// as a float; a division, root or result out of range ends the program with the fatal report.
#include "loopcalc/loop_calculation.h"

#include <cmath>

#include "console/model/checked_math.h"
#include "loopcalc/output.h"

namespace loopcalc {
namespace {

using console::divide;
using console::End;
using console::power;
using console::squareRoot;
using console::storeReal;
using console::wide;

// The rounded constants of the calculation, single precision as written.
constexpr float kPi = 3.141593f;
constexpr float kTwoPi = 6.2832f;

}  // namespace

Design designLoop(const LoopInputs& in) {
  const float PIC = kPi;
  const float PHI = storeReal(divide(wide(in.PM) * wide(PIC), 180));
  Design d;
  d.T3 = storeReal(divide(divide(1, std::cos(wide(PHI))) - std::tan(wide(PHI)), wide(in.W0)));
  d.T2 = storeReal(divide(std::tan(wide(PHI)) * 2, wide(in.W0)));
  const float GK =
      storeReal(divide(wide(in.K1), wide(in.N) * wide(in.W0) * wide(in.W0)) * wide(in.K2));
  const float Q = storeReal(divide(1 + power(wide(in.W0) * (wide(d.T2) + wide(d.T3)), 2),
                                   1 + power(wide(in.W0) * wide(d.T3), 2)));
  d.T1 = storeReal(squareRoot(wide(Q)) * wide(GK));
  d.R1 = storeReal(divide(wide(d.T1), wide(in.C1)));
  d.R2 = storeReal(divide(wide(d.T2), wide(in.C1)));
  d.C2 = storeReal(divide(wide(d.T3), wide(d.R2)));
  d.BW = storeReal(divide(wide(in.W0), wide(kTwoPi)));
  return d;
}

void printLoop(float C1, const Design& d, console::Console& console) {
  for (Device device : {Device::Printer, Device::Screen}) {
    printRow(console, device,
             {"T1(SEC)", "T2(SEC)", "T3(SEC)", "R1(OHMS)", "R2(OHMS)", "C1", "C2"});
  }
  for (Device device : {Device::Printer, Device::Screen}) {
    printRow(console, device, {d.T1, d.T2, d.T3, d.R1, d.R2, C1, d.C2});
  }
  console.printerNewLine();
  console.printerNewLine();
  // The text is not the last item of its row: the bandwidth follows it in the next zone. The two
  // devices interleave, each with its own column.
  console.printerPrint("LOOP BANDWIDTH(HZ) IS", End::NextZone);
  console.newLine();
  console.print("LOOP BANDWIDTH(HZ) IS", End::NextZone);
  console.printerPrint(d.BW);
  console.print(d.BW);
}

void loopCalculation(const State& s, console::Console& console) {
  console.setPlace("the loop calculation");
  printLoop(s.C1, designLoop({s.K1, s.K2, s.PM, s.W0, s.C1, s.N}), console);
}

}  // namespace loopcalc
