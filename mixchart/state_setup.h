// What the menus and the plot dialogue set from their answers, shared by the screens and the batch
// commands so that both build the same State from the same inputs, and the model's input values
// read from that State.
#pragma once

#include "mixchart/line_ends.h"
#include "mixchart/mixer_model.h"
#include "mixchart/state.h"

namespace mixchart {

// The conversion-type menu's answer: conversionType, and for the types 1 to 5 (true) their signs
// and title.
bool setConversionType(State& state, float type);

// The fixed frequency: fixedChoice (1, 2, 3), the frequency itself, fixedFreq and the captions,
// formula and variable-frequency words of the spur case, for the current conversionType.
void setFixedFrequency(State& state, FixedFrequency which, float frequency);

// plotMid, the mean of plotMin and plotMax, and the secondary scale (computeSecondaryScale).
void derivePlotScales(State& state);

// The mixer of the state: fixedChoice 1 fixes the output, 2 the LO, any other the input.
Mixer mixerOf(const State& state);

ChartAxes axesOf(const State& state);

}  // namespace mixchart
