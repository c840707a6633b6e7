// The reports policy.
#include "console/model/run_reports.h"

#include "console/model/exit_status.h"

namespace console {

int runWithReports(Console& console, void (*body)(Console&)) {
  try {
    try {
      body(console);
      return exit_status::kDone;
    } catch (const FatalError& error) {
      console.fatalReport(error);
      return exit_status::kFault;
    } catch (const BreakRequest&) {
      console.breakReport();
      return exit_status::kBreak;
    }
  } catch (const ExitRequest& request) {
    return request.status;
  } catch (const FatalError&) {
    return exit_status::kFault;  // a fault while reporting: the report itself could not be finished
  }
}

}  // namespace console
