// What the menus and the plot dialogue set: the fixed choice and the filters.
#include "mixchart/state_setup.h"

#include <gtest/gtest.h>

#include "mixchart/chart.h"

namespace mixchart {
namespace {

TEST(StateSetup, FixedChoiceAndFixedFrequencyMapBothWays) {
  struct Case {
    float choice;
    std::optional<FixedFrequency> which;
  };
  const Case cases[] = {{1, FixedFrequency::Output},
                        {2, FixedFrequency::Lo},
                        {3, FixedFrequency::Input},
                        {0, {}},
                        {4, {}},
                        {1.5f, {}}};
  for (const Case& c : cases) {
    EXPECT_EQ(fixedFrequencyOfChoice(c.choice), c.which) << c.choice;
    if (c.which) {
      EXPECT_EQ(fixedChoiceOf(*c.which), c.choice);
    }
  }
  // The mixer reads back the frequency that was fixed, under its own choice.
  for (const FixedFrequency which :
       {FixedFrequency::Output, FixedFrequency::Lo, FixedFrequency::Input}) {
    State state;
    setConversionType(state, 1);
    setFixedFrequency(state, which, 123);
    EXPECT_EQ(mixerOf(state).fixed, which);
    EXPECT_EQ(mixerOf(state).fixedFreq, 123);
  }
}

TEST(StateSetup, FiltersWithTheirOutlines) {
  State state;
  state.plotMin = 50;
  state.plotMax = 150;
  state.spurDelta = 100;
  setFilters(state, 100, 10, 20);
  EXPECT_EQ(state.filterCount, 2);
  EXPECT_EQ(state.filterCenter, 100);
  EXPECT_EQ(state.bandwidth1, 10);
  EXPECT_EQ(state.bandwidth2, 20);
  const auto same = [](const Outline& a, const Outline& b) {
    return a.xLow == b.xLow && a.yTop == b.yTop && a.xHigh == b.xHigh && a.yBottom == b.yBottom;
  };
  EXPECT_TRUE(same(state.outline1, filterOutline(state, 10)));
  EXPECT_TRUE(same(state.outline2, filterOutline(state, 20)));
  const Outline second = state.outline2;
  // One filter: the second one's values stay as they were, as on the screens.
  setFilters(state, 90, 5);
  EXPECT_EQ(state.filterCount, 1);
  EXPECT_EQ(state.filterCenter, 90);
  EXPECT_EQ(state.bandwidth1, 5);
  EXPECT_TRUE(same(state.outline1, filterOutline(state, 5)));
  EXPECT_EQ(state.bandwidth2, 20);
  EXPECT_TRUE(same(state.outline2, second));
}

}  // namespace
}  // namespace mixchart
