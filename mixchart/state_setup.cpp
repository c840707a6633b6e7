// The conversion types, the texts of each spur case, and the model's view of the state.
#include "mixchart/state_setup.h"

#include <array>
#include <string_view>

#include "console/model/checked_math.h"
#include "mixchart/chart.h"

namespace mixchart {
namespace {

// Turns menu answers into the values that the chart and the reports read, and builds the model's
// Mixer and ChartAxes from them. The conversion type has to be set before the fixed frequency,
// because the captions are chosen from both; the plot range has to be set before the scales and
// filter outlines derived from it. The setters write into a shared State, and mixerOf and axesOf
// return separate values that do not follow later changes.
struct ConversionType {
  float inputSign;
  float loSign;
  std::string_view modeTitle;
};

// The position gives the type: entry 0 is type 1, entry 4 is type 5.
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

// Where the state keeps the frequency that is fixed.
template <typename S>
auto& fixedFrequencyField(S& state, FixedFrequency which) {
  // As a template this serves both a State being written and a const State being read. Input
  // leaves the switch so that every path ends in a return.
  switch (which) {
    case FixedFrequency::Output:
      return state.outputFreq;
    case FixedFrequency::Lo:
      return state.loFreq;
    case FixedFrequency::Input:
      break;
  }
  return state.inputFreq;
}

}  // namespace

bool setConversionType(State& state, float type) {
  // The answer is stored even if it matches no type; the signs and the title then keep their
  // earlier values.
  state.conversionType = type;
  for (std::size_t i = 0; i < kConversionTypes.size(); ++i) {
    // The comparison is exact, so 1.5 matches no entry.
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

float fixedChoiceOf(FixedFrequency which) {
  switch (which) {
    case FixedFrequency::Output:
      return 1;
    case FixedFrequency::Lo:
      return 2;
    case FixedFrequency::Input:
      break;
  }
  return 3;
}

std::optional<FixedFrequency> fixedFrequencyOfChoice(float choice) {
  for (const FixedFrequency which :
       {FixedFrequency::Output, FixedFrequency::Lo, FixedFrequency::Input}) {
    // Searching through fixedChoiceOf keeps the two directions in step, with the numbers written
    // in one place.
    if (choice == fixedChoiceOf(which)) return which;
  }
  return std::nullopt;
}

void setFixedFrequency(State& state, FixedFrequency which, float frequency) {
  // The choice must be stored before mixerOf is called below, or the texts would be picked for the
  // previously fixed frequency.
  state.fixedChoice = fixedChoiceOf(which);
  fixedFrequencyField(state, which) = frequency;
  state.fixedFreq = frequency;
  const SpurCaseTexts& texts = kSpurCaseTexts[static_cast<std::size_t>(spurCase(mixerOf(state)))];
  state.fixedCaption = texts.fixedCaption;
  state.secondCaption = texts.secondCaption;
  state.formulaText = texts.formulaText;
  state.variableWord = texts.variableWord;
  state.variableSymbol = texts.variableSymbol;
}

void derivePlotScales(State& state) {
  // The sum is formed in the wider type and narrowed once at the end; 50 and 150 give 100.
  state.plotMid = console::storeReal(
      console::divide(console::wide(state.plotMin) + console::wide(state.plotMax), 2));
  computeSecondaryScale(state);
}

void setFilters(State& state, float center, float bandwidth1, std::optional<float> bandwidth2) {
  state.filterCount = bandwidth2 ? 2 : 1;
  state.filterCenter = center;
  state.bandwidth1 = bandwidth1;
  // filterOutline is passed only the bandwidth, so the centre must already be in the state.
  state.outline1 = filterOutline(state, bandwidth1);
  if (!bandwidth2) return;
  state.bandwidth2 = *bandwidth2;
  state.outline2 = filterOutline(state, *bandwidth2);
}

Mixer mixerOf(const State& state) {
  Mixer mixer;
  mixer.conversionType = state.conversionType;
  mixer.inputSign = state.inputSign;
  mixer.loSign = state.loSign;
  // A choice of 0, as in a fresh State, also counts as a fixed input.
  mixer.fixed = fixedFrequencyOfChoice(state.fixedChoice).value_or(FixedFrequency::Input);
  // Read from the chosen frequency's own field, not from state.fixedFreq.
  mixer.fixedFreq = fixedFrequencyField(state, mixer.fixed);
  mixer.minOrder = state.minOrder;
  mixer.maxOrder = state.maxOrder;
  return mixer;
}

ChartAxes axesOf(const State& state) {
  return ChartAxes{state.plotMin, state.plotMax, state.plotMid, state.spurDelta};
}

}  // namespace mixchart
