// What the menus and the plot dialogue set from their answers, shared by the screens and the batch
// commands so that both build the same State from the same inputs, and the model's input values
// read from that State.
#pragma once

#include <optional>

#include "mixchart/line_ends.h"
#include "mixchart/mixer_model.h"
#include "mixchart/state.h"

namespace mixchart {

// The conversion-type menu's answer: conversionType, and for the types 1 to 5 (true) their signs
// and title.
bool setConversionType(State& state, float type);

// The fixed-frequency menu's choice of each FixedFrequency: 1 output, 2 LO, 3 input; and back,
// none for any other answer.
float fixedChoiceOf(FixedFrequency which);
std::optional<FixedFrequency> fixedFrequencyOfChoice(float choice);

// The fixed frequency: fixedChoice (1, 2, 3), the frequency itself, fixedFreq and the captions,
// formula and variable-frequency words of the spur case, for the current conversionType.
void setFixedFrequency(State& state, FixedFrequency which, float frequency);

// plotMid, the mean of plotMin and plotMax, and the secondary scale (computeSecondaryScale).
void derivePlotScales(State& state);

// The filters about `center`: filterCount (1, or 2 with a second bandwidth), filterCenter,
// bandwidth1 with outline1 and, given, bandwidth2 with outline2 (filterOutline, for the plot
// values already set). Without a second bandwidth, bandwidth2 and outline2 keep what they held,
// as the screens keep every value.
void setFilters(State& state, float center, float bandwidth1,
                std::optional<float> bandwidth2 = std::nullopt);

// The mixer of the state: fixedChoice 1 fixes the output, 2 the LO, any other the input.
Mixer mixerOf(const State& state);

ChartAxes axesOf(const State& state);

}  // namespace mixchart
