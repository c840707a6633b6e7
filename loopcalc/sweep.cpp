// The stability analysis sweep. Each step is one formula in double from stored floats and the
// single-precision constants as written (LN10 alone is a double), stored as a float; a division,
// logarithm or result out of range ends the program with the fatal report.
#include "loopcalc/sweep.h"

#include <cmath>

#include "console/model/checked_math.h"
#include "console/model/errors.h"
#include "loopcalc/output.h"

namespace loopcalc {
namespace {

using console::divide;
using console::exponential;
using console::naturalLog;
using console::power;
using console::squareRoot;
using console::storeReal;
using console::wide;

// The rounded constants of the sweep, single precision as written.
constexpr double kTwoPi = wide(6.2832f);
constexpr double kLog10E = wide(0.434295f);
constexpr double kDbPerNeper = wide(8.6859f);  // 20 / ln 10
constexpr double kPi = wide(3.14159f);

// The step counter is a float: from 2^24 on, adding 1 no longer changes it, so a sweep whose last
// step reaches this count would never end.
constexpr float kStepLimit = 16777216.0f;

// The polar conversion's principal value is off by 180 degrees wherever the denominator term's
// X is 0 or positive (above the angular frequency 1/sqrt(T3 T4)). There the angle becomes that
// of minus the term, with its quadrant, which the principal value already is wherever X < 0: the
// phase runs on without a jump. Rows with a negative X keep their angle bit for bit.
float continuousAngle(float ANG, float X, float Y) {
  if (X < 0 || (X == 0 && Y == 0)) return ANG;
  if (Y < 0) return storeReal(wide(ANG) + 180);
  if (Y > 0) return storeReal(wide(ANG) - 180);
  return 180;
}

}  // namespace

void convertComponents(State& s) {
  s.T1 = storeReal(wide(s.R1) * wide(s.C1));
  s.T2 = storeReal(wide(s.R2) * wide(s.C1));
  s.T3 = storeReal(wide(s.R2) * wide(s.C2));
}

void polar(State& s) {
  if (s.X == 0 && s.Y == 0) {
    s.ANG = 0;
    s.MAG = 0;
  } else if (s.X == 0 && s.Y < 0) {
    s.ANG = -90;
    s.MAG = -s.Y;
  } else if (s.X == 0 && s.Y > 0) {
    s.ANG = 90;
    s.MAG = s.Y;
  } else if (s.Y == 0 && s.X < 0) {
    s.ANG = 180;
    s.MAG = -s.X;
  } else if (s.Y == 0 && s.X > 0) {
    s.ANG = 0;
    s.MAG = s.X;
  } else {
    s.ANG = storeReal(std::atan(divide(wide(s.Y), wide(s.X))));
    s.ANG = storeReal(divide(wide(s.ANG) * 180, kPi));
    s.MAG = storeReal(squareRoot(wide(s.X) * wide(s.X) + wide(s.Y) * wide(s.Y)));
  }
}

void rectangular(State& s) {
  s.PHR = storeReal(divide(wide(s.PH) * kPi, 180));
  s.GR = storeReal(std::cos(wide(s.PHR)) * wide(s.G));
  s.GI = storeReal(std::sin(wide(s.PHR)) * wide(s.G));
}

void sweepRow(State& s) {
  s.F = storeReal(wide(s.B1) * power(exponential(divide(s.LN10, wide(s.S1))), wide(s.I)));
  s.W = storeReal(kTwoPi * wide(s.F));
  const double w = wide(s.W);

  // Numerator term: the zero of the filter.
  s.X = 1;
  s.Y = storeReal(kTwoPi * wide(s.F) * wide(s.T2));
  polar(s);
  s.ANG1 = s.ANG;
  s.MAG1 = s.MAG;

  // Denominator term: the integrator with the poles of the filter, the op amp and the VCO.
  s.X = storeReal((w * w * wide(s.T4) * wide(s.T3) + (-1)) * w);
  // Both quotients divide by A0; the left one is taken first, so that its message (the "Overflow"
  // of 0 / 0) is the one reported when both fail. The operands of + are not sequenced in C++.
  const double opAmpTerm = divide(w * w * wide(s.T3) * wide(s.T4) * wide(s.T0), wide(s.A0));
  s.Y = storeReal((opAmpTerm - wide(s.T3) - wide(s.T4)) * w * w + divide(wide(s.T1), wide(s.A0)));
  polar(s);
  s.ANG2 = continuousAngle(s.ANG, s.X, s.Y);
  s.MAG2 = s.MAG;

  s.G = storeReal(divide(wide(s.K1), w * wide(s.T1) * wide(s.N) * wide(s.MAG2)) * wide(s.K2) *
                  wide(s.MAG1));
  s.PH = storeReal(wide(s.ANG1) - wide(s.ANG2) + (-180));
  s.GDB = storeReal(naturalLog(wide(s.G)) * kDbPerNeper);

  // 1 + G(S)H(S): its magnitude gives the error and closed-loop responses.
  rectangular(s);
  s.X = s.GR;
  s.X = storeReal(wide(s.X) + 1);
  s.Y = s.GI;
  polar(s);
  s.MAG3 = s.MAG;
  s.E = storeReal(divide(1, wide(s.MAG3)));
  s.CL = storeReal(divide(wide(s.N) * wide(s.G), wide(s.MAG3)));
  s.EDB = storeReal(naturalLog(wide(s.E)) * kDbPerNeper);
  s.CLDB = storeReal(naturalLog(wide(s.CL)) * kDbPerNeper);
}

void sweep(State& s, console::Console& console) {
  console.setPlace("the stability sweep");
  console.printerPrint("*******************************************************************");
  for (Device device : {Device::Printer, Device::Screen}) {
    printRow(console, device,
             {"  FREQ(HZ)", " G(S)H(S)(DB)", "    DEGREES", "   E/EN(DB)", "   CLR(DB)"});
  }

  s.IMAX = storeReal(naturalLog(divide(wide(s.B2), wide(s.B1))) * wide(s.S1) * kLog10E);
  if (s.IMAX >= kStepLimit) throw console::FatalError{console::message::kOverflow};

  for (s.I = 0; s.I <= s.IMAX; s.I = storeReal(wide(s.I) + 1)) {
    // Ctrl-Break ends a long sweep between two rows.
    console.checkBreak();
    sweepRow(s);
    for (Device device : {Device::Printer, Device::Screen}) {
      printRow(console, device, {s.F, s.GDB, s.PH, s.EDB, s.CLDB});
    }
  }
}

}  // namespace loopcalc
