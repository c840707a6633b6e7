// The command line of the batch commands.
#include "mixchart/commands.h"

#include <cstring>

namespace mixchart {

// Connects the four batch commands to the command line. Building a Commands registers each command
// with the CLI11 app and gives it its own options struct; parsing fills the struct of the chosen
// command, and run then hands that struct to the matching function. runCommand puts these steps in
// order for the program, while isCommand answers from the first argument alone, before any
// parsing.
const char* const kCommandUsage =
    "Commands (each runs, writes its result and ends; COMMAND --help tells more):\n"
    "  mixchart table --type T --fixed out|lo|in=FREQ --orders MIN-MAX --at FREQ --delta D\n"
    "      the spur products within D of the variable frequency FREQ, as the report lists them\n"
    "  mixchart chart --type T --fixed out|lo|in=FREQ --orders MIN-MAX --from F1 --to F2\n"
    "                 --delta D [--filter CENTER:BW1[:BW2]]\n"
    "                 [--image FILE.svg|.pdf|.png [--size WxH]]\n"
    "      the lines of the spur chart, lettered, with their ends in frequency units;\n"
    "      --image draws the chart too\n"
    "  mixchart free --type T --fixed out|lo|in=FREQ --orders MIN-MAX --from F1 --to F2\n"
    "                --filter CENTER:BW [--summary] [--image FILE.svg|.pdf|.png [--size WxH]]\n"
    "      the intervals of the filter's band free of spurs and those where products intrude;\n"
    "      --image draws the chart of the range with them shaded\n"
    "  mixchart plan --type T --fixed out|lo|in=A:B:STEP --orders MIN-MAX --from F1 --to F2\n"
    "                --filter CENTER:BW\n"
    "      the candidates A, A+STEP, ... up to B of the fixed frequency, best plan first\n"
    "  All take every product (N and M of opposite signs, then both positive; --all-signs\n"
    "  asks the same), or with --screen-products only the screens' opposite-sign products,\n"
    "  and --format csv|json|text (csv by default). Numbers are read as the screens read them,\n"
    "  a decimal also with an SI prefix (f p n u m k M G T: 4.7n, 10k), and written as the\n"
    "  shortest text that reads back to the same float (free and plan compute in double and\n"
    "  write doubles the same way).\n"
    "  --levels FILE reads the mixer's spur table (CSV) and adds each product's level in dBc,\n"
    "  a double (column level_dbc, empty when unknown), scaled to --signal-dbm P from the\n"
    "  table's level (its '# signal_dbm=' line or --table-dbm P0); --threshold DBC leaves out\n"
    "  the products whose known level is below DBC.\n"
    "  Status 0 when done, 2 for a bad input (one line on stderr, nothing on stdout), 1 for an\n"
    "  arithmetic fault, 141 when the output pipe is closed.\n";

// The argument must not be null, since strcmp reads it. The match is exact, so "Table" or "--help"
// gives false. A new command has to be added to this list as well as to the constructor and run.
bool isCommand(const char* argument) {
  for (const char* name : {"table", "chart", "free", "plan"}) {
    if (std::strcmp(argument, name) == 0) return true;
  }
  return false;
}

// Members are initialized in the order of their declaration, so the options structs exist before
// the add functions receive them. The parsed values land in this object, which must stay in place
// until run has read them.
Commands::Commands(CLI::App& app)
    : tableCommand(addTableCommand(app, table)),
      chartCommand(addChartCommand(app, chart)),
      freeCommand(addFreeCommand(app, free)),
      planCommand(addPlanCommand(app, plan)) {
  // Exactly one command must be given; a line without one fails in parsing and does not reach run.
  app.require_subcommand(1);
}

// parsed() is true just for the command found on the line, so one of the four branches runs.
// Called before parsing, this would write nothing.
void Commands::run(console::batch::Output& output) const {
  if (tableCommand->parsed()) runTable(table, output);
  if (chartCommand->parsed()) runChart(chart, output);
  if (freeCommand->parsed()) runFree(free, output);
  if (planCommand->parsed()) runPlan(plan, output);
}

// The commands are registered before console::batch::runCommand gets the app. The lambda holds a
// reference to commands, which lives until that call returns.
int runCommand(int argc, char** argv) {
  CLI::App app{"Spurious responses of a frequency mixer, as a table or the lines of a chart.",
               "mixchart"};
  Commands commands(app);
  return console::batch::runCommand(app, argc, argv,
                                    [&](console::batch::Output& output) { commands.run(output); });
}

}  // namespace mixchart
