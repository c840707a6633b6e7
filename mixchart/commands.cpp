// The command line of the batch commands.
#include "mixchart/commands.h"

#include <cstring>

namespace mixchart {

const char* const kCommandUsage =
    "Commands (each runs, writes its result and ends; COMMAND --help tells more):\n"
    "  mixchart table --type T --fixed out|lo|in=FREQ --orders MIN-MAX --at FREQ --delta D\n"
    "      the spur products within D of the variable frequency FREQ, as the report lists them\n"
    "  mixchart chart --type T --fixed out|lo|in=FREQ --orders MIN-MAX --from F1 --to F2\n"
    "                 --delta D [--filter CENTER:BW1[:BW2]]\n"
    "                 [--image FILE.svg|.pdf|.png [--size WxH]]\n"
    "      the lines of the spur chart, lettered, with their ends in frequency units;\n"
    "      --image draws the chart too\n"
    "  Both take --all-signs (also the products whose N and M are both positive: the fuller\n"
    "  analysis) and --format csv|json|text (csv by default). Numbers are read as the screens\n"
    "  read them, a decimal also with an SI prefix (f p n u m k M G T: 4.7n, 10k), and written\n"
    "  as the shortest text that reads back to the same float.\n"
    "  Status 0 when done, 2 for a bad input (one line on stderr, nothing on stdout), 1 for an\n"
    "  arithmetic fault, 141 when the output pipe is closed.\n";

bool isCommand(const char* argument) {
  return std::strcmp(argument, "table") == 0 || std::strcmp(argument, "chart") == 0;
}

Commands::Commands(CLI::App& app)
    : tableCommand(addTableCommand(app, table)), chartCommand(addChartCommand(app, chart)) {
  app.require_subcommand(1);
}

void Commands::run(console::batch::Output& output) const {
  if (tableCommand->parsed()) runTable(table, output);
  if (chartCommand->parsed()) runChart(chart, output);
}

int runCommand(int argc, char** argv) {
  CLI::App app{"Spurious responses of a frequency mixer, as a table or the lines of a chart.",
               "mixchart"};
  Commands commands(app);
  return console::batch::runCommand(app, argc, argv,
                                    [&](console::batch::Output& output) { commands.run(output); });
}

}  // namespace mixchart
