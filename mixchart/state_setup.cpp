// The conversion types, the texts of each spur case, and the model's view of the state.
#include "mixchart/state_setup.h"

#include <array>
#include <string_view>

#include "console/model/checked_math.h"
#include "mixchart/chart.h"

namespace mixchart {
namespace {

struct ConversionType {
  float inputSign;
  float loSign;
  std::string_view modeTitle;
};

constexpr std::array<ConversionType, 5> kConversionTypes = {{
    {+1, -1, "DOWNCONVERTER: Fin>LO>Fout"},
    {-1, +1, "DOWNCONVERTER: LO>Fin>Fout"},
    {-1, +1, "UPCONVERTER: LO>Fout>Fin"},
    {+1, +1, "UPCONVERTER: Fout>Fin>LO"},
    {+1, +1, "UPCONVERTER: Fout>LO>Fin"},
}};

// The texts that go with each spur case, in the order of SpurCase.
struct SpurCaseTexts {
  std::string_view fixedCaption;
  std::string_view secondCaption;
  std::string_view formulaText;
  std::string_view variableWord;
  std::string_view variableSymbol;
};

constexpr std::array<SpurCaseTexts, 4> kSpurCaseTexts = {{
    {"FIXED OUT=", "LO FREQ=", "N*Fx + M*Flo = Fout", "INPUT", "Fin"},
    {"FIXED LO=", "OUT FREQ=", "N*Fx + M*Flo = Fout", "INPUT", "Fin"},
    {"FIXED LO=", "IN FREQ=", "Fx = N*Fin + M*Flo", "OUTPUT", "Fout"},
    {"FIXED IN=", "LO FREQ=", "Fx = N*Fin + M*Flo", "OUTPUT", "Fout"},
}};

}  // namespace

bool setConversionType(State& state, float type) {
  state.conversionType = type;
  for (std::size_t i = 0; i < kConversionTypes.size(); ++i) {
    if (type == static_cast<float>(i + 1)) {
      const ConversionType& entry = kConversionTypes[i];
      state.inputSign = entry.inputSign;
      state.loSign = entry.loSign;
      state.modeTitle = entry.modeTitle;
      return true;
    }
  }
  return false;
}

void setFixedFrequency(State& state, FixedFrequency which, float frequency) {
  switch (which) {
    case FixedFrequency::Output:
      state.fixedChoice = 1;
      state.outputFreq = frequency;
      break;
    case FixedFrequency::Lo:
      state.fixedChoice = 2;
      state.loFreq = frequency;
      break;
    case FixedFrequency::Input:
      state.fixedChoice = 3;
      state.inputFreq = frequency;
      break;
  }
  state.fixedFreq = frequency;
  const SpurCaseTexts& texts = kSpurCaseTexts[static_cast<std::size_t>(spurCase(mixerOf(state)))];
  state.fixedCaption = texts.fixedCaption;
  state.secondCaption = texts.secondCaption;
  state.formulaText = texts.formulaText;
  state.variableWord = texts.variableWord;
  state.variableSymbol = texts.variableSymbol;
}

void derivePlotScales(State& state) {
  state.plotMid = console::storeReal(
      console::divide(console::wide(state.plotMin) + console::wide(state.plotMax), 2));
  computeSecondaryScale(state);
}

Mixer mixerOf(const State& state) {
  Mixer mixer;
  mixer.conversionType = state.conversionType;
  mixer.inputSign = state.inputSign;
  mixer.loSign = state.loSign;
  if (state.fixedChoice == 1) {
    mixer.fixed = FixedFrequency::Output;
    mixer.fixedFreq = state.outputFreq;
  } else if (state.fixedChoice == 2) {
    mixer.fixed = FixedFrequency::Lo;
    mixer.fixedFreq = state.loFreq;
  } else {
    mixer.fixed = FixedFrequency::Input;
    mixer.fixedFreq = state.inputFreq;
  }
  mixer.minOrder = state.minOrder;
  mixer.maxOrder = state.maxOrder;
  return mixer;
}

ChartAxes axesOf(const State& state) {
  return ChartAxes{state.plotMin, state.plotMax, state.plotMid, state.spurDelta};
}

}  // namespace mixchart
