// The reports policy.
#include "console/model/run_reports.h"

namespace console {

int runWithReports(Console& console, void (*body)(Console&)) {
  try {
    try {
      body(console);
      return 0;
    } catch (const FatalError& error) {
      console.fatalReport(error);
      return 1;
    } catch (const BreakRequest&) {
      console.breakReport();
      return 130;
    }
  } catch (const ExitRequest& request) {
    return request.status;
  } catch (const FatalError&) {
    return 1;  // a fault while reporting: the report itself could not be finished
  }
}

}  // namespace console
