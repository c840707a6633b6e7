// How a run ends: the one place that turns a fatal error, a break and an own end into their
// reports and exit statuses. No I/O: the reports go through the console.
#pragma once

#include "console/model/console.h"

namespace console {

// Runs body. Returns 0 when it returns; 1 after the fatal error report of a FatalError; 130
// after the break report of a BreakRequest; the status of an ExitRequest (a signal, a closed
// output), with no report. A fault while a report is written (the print-screen key in its key
// wait, say) ends the run with 1, an ExitRequest there with its status. The caller shuts the
// console down afterwards.
int runWithReports(Console& console, void (*body)(Console&));

}  // namespace console
