// The spur frequency's terms in the four spur cases.
#include "mixchart/spur_frequency.h"

namespace mixchart {

// Picks the three linear terms by spur case; offsetAt, frequencyAt and frequencyReached then work
// on them without knowing the case. N is a factor of the divisor in FXDOUT and FXDLO1, hence the
// demand that it not be 0.
SpurFrequency spurFrequency(const Mixer& mixer, double fixedFreq, std::int16_t n, std::int16_t m) {
  const double kin = console::wide(mixer.inputSign);
  const double klo = console::wide(mixer.loSign);
  const double dn = n;
  const double dm = m;
  switch (spurCase(mixer)) {
    case SpurCase::FXDOUT:
      return {dm * kin - dn * klo, -((dm - klo) * fixedFreq), dn * klo};
    case SpurCase::FXDLO1:
      return {kin - dn, -((dm - klo) * fixedFreq), dn};
    case SpurCase::FXDLO2:
      return {-(kin - dn), (dm * kin - dn * klo) * fixedFreq, kin};
    case SpurCase::FXDIN:
      break;
  }
  return {dm - klo, -((dm * kin - dn * klo) * fixedFreq), klo};
}

}  // namespace mixchart
