// The reports policy: each way a run ends, its report on the screen and its exit status.
#include "console/model/run_reports.h"

#include <gtest/gtest.h>

#include "console/testing/console_fixture.h"

namespace console {
namespace {

TEST(RunWithReports, EachEndGetsItsReportAndStatus) {
  const struct {
    void (*body)(Console&);
    int status;
    const char* transcript;
  } cases[] = {
      {[](Console& c) { c.print("done"); }, 0, "done\n"},
      {[](Console& c) {
         c.setPlace("the test");
         throw FatalError{message::kOverflow};
       },
       1, "\nOverflow in the test\n\nHit any key to return to system\n"},
      {[](Console&) { throw BreakRequest{}; }, 130, "*Break*\nHit any key to return to system\n"},
      {[](Console&) { throw ExitRequest{143}; }, 143, ""},
      // The print-screen key in the report's own key wait meets a faulty printer.
      {[](Console&) { throw BreakRequest{}; }, 1, "*Break*\nHit any key to return to system"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    testing::ConsoleFixture f;
    if (i + 1 == std::size(cases)) {  // the faulty printer
      f.terminal.addLine("\x10");
      f.printer.failOpen = true;
    }
    EXPECT_EQ(runWithReports(f.console, cases[i].body), cases[i].status) << i;
    EXPECT_EQ(f.transcript(), cases[i].transcript) << i;
  }
}

}  // namespace
}  // namespace console
