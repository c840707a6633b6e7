// The program-wide values of mixchart: what the screens carry from one screen to the next. Every
// real is a float, 0 at start, and nothing is ever reset: a value keeps what it was last given
// until a screen sets it again. The working values of a calculation (a report row, a spur line,
// the lettering of a chart) live in the calculation's own result values instead.
#pragma once

#include <string>

namespace mixchart {

// Corners of a filter outline in chart units.
struct Outline {
  float xLow = 0;
  float yTop = 0;
  float xHigh = 0;
  float yBottom = 0;
};

struct State {
  // Conversion type and the fixed frequency.
  float conversionType = 0;
  float inputSign = 0;
  float loSign = 0;
  std::string modeTitle;
  float fixedChoice = 0;
  float outputFreq = 0;
  float loFreq = 0;
  float inputFreq = 0;
  float fixedFreq = 0;
  std::string fixedCaption;
  std::string secondCaption;
  std::string formulaText;
  std::string variableWord;
  std::string variableSymbol;

  // Order range and menus.
  float minOrder = 0;
  float maxOrder = 0;
  float menuChoice = 0;

  // Single-frequency report.
  float operatingFreq = 0;
  float spurDelta = 0;
  float reportDestination = 0;

  // Plot parameters.
  float plotMin = 0;
  float plotMax = 0;
  float plotMid = 0;
  float secondLeft = 0;
  float secondRight = 0;
  float secondMid = 0;
  float filterCount = 0;
  float filterCenter = 0;
  float bandwidth1 = 0;
  float bandwidth2 = 0;
  Outline outline1;
  Outline outline2;
  float scratchAnswer = 0;
  float plotMenuChoice = 0;
};

}  // namespace mixchart
