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

void calculateLoop(State& s) {
  s.PIC = kPi;
  s.PHI = storeReal(divide(wide(s.PM) * wide(s.PIC), 180));
  s.T3 = storeReal(divide(divide(1, std::cos(wide(s.PHI))) - std::tan(wide(s.PHI)), wide(s.W0)));
  s.T2 = storeReal(divide(std::tan(wide(s.PHI)) * 2, wide(s.W0)));
  s.GK = storeReal(divide(wide(s.K1), wide(s.N) * wide(s.W0) * wide(s.W0)) * wide(s.K2));
  s.Q = storeReal(divide(1 + power(wide(s.W0) * (wide(s.T2) + wide(s.T3)), 2),
                         1 + power(wide(s.W0) * wide(s.T3), 2)));
  s.T1 = storeReal(squareRoot(wide(s.Q)) * wide(s.GK));
  s.R1 = storeReal(divide(wide(s.T1), wide(s.C1)));
  s.R2 = storeReal(divide(wide(s.T2), wide(s.C1)));
  s.C2 = storeReal(divide(wide(s.T3), wide(s.R2)));
  s.BW = storeReal(divide(wide(s.W0), wide(kTwoPi)));
}

void printLoop(const State& s, console::Console& console) {
  for (Device device : {Device::Printer, Device::Screen}) {
    printRow(console, device,
             {"T1(SEC)", "T2(SEC)", "T3(SEC)", "R1(OHMS)", "R2(OHMS)", "C1", "C2"});
  }
  for (Device device : {Device::Printer, Device::Screen}) {
    printRow(console, device, {s.T1, s.T2, s.T3, s.R1, s.R2, s.C1, s.C2});
  }
  console.printerNewLine();
  console.printerNewLine();
  // The text is not the last item of its row: the bandwidth follows it in the next zone. The two
  // devices interleave, each with its own column.
  console.printerPrint("LOOP BANDWIDTH(HZ) IS", End::NextZone);
  console.newLine();
  console.print("LOOP BANDWIDTH(HZ) IS", End::NextZone);
  console.printerPrint(s.BW);
  console.print(s.BW);
}

void loopCalculation(State& state, console::Console& console) {
  console.setPlace("the loop calculation");
  calculateLoop(state);
  printLoop(state, console);
}

}  // namespace loopcalc
