// The batch commands against the screens: for a few hundred random inputs, typed into the screens
// and given to the commands as the same texts, every float the commands write reads back to the
// very float the screens computed, and the screens drew and listed exactly the commands' lines
// and rows.
#include "mixchart/commands.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "console/batch/json.h"
#include "console/batch/number_option.h"
#include "mixchart/chart.h"
#include "mixchart/chart_test_support.h"
#include "mixchart/state_setup.h"

namespace mixchart {
namespace {

using console::batch::JsonValue;

// Runs a command in this process and returns what it wrote.
std::string commandOutput(std::vector<std::string> args) {
  // A fresh app and Commands for each call keep the options of one case from leaking into the
  // next. A line that CLI11 refuses throws out of here and fails the test.
  CLI::App app{"", "mixchart"};
  Commands commands(app);
  // parse takes the first element as the program's name, so one has to be put in front. The
  // insertion also comes before the c_str pointers are collected, because it may move the strings.
  args.insert(args.begin(), "mixchart");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  app.parse(static_cast<int>(argv.size()), argv.data());
  char* buffer = nullptr;
  std::size_t size = 0;
  // open_memstream sets buffer and size reliably only after a flush or close, so the text is
  // copied after fclose. The buffer comes from malloc and belongs to the caller, hence the free.
  std::FILE* file = open_memstream(&buffer, &size);
  console::batch::Output output(file);
  commands.run(output);
  output.finish();
  std::fclose(file);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

// The bits of a float, so that -0 and 0 differ and a failure shows the values.
void expectSameFloat(const JsonValue& written, float computed, const std::string& what) {
  // ASSERT leaves this helper but not the calling test; it keeps get from being tried on a null or
  // a text.
  ASSERT_TRUE(written.is_number()) << what;
  const float read = written.get<float>();
  EXPECT_EQ(std::signbit(read), std::signbit(computed)) << what;
  EXPECT_EQ(read, computed) << what;
}

// Random inputs as a user would type them, in the forms the console reads.
class Inputs {
 public:
  // The fixed seed repeats the same cases on each run with the same standard library, so a case
  // number in a failure message can be found again.
  explicit Inputs(unsigned seed) : random_(seed) {}
  // Both ends are included.
  int whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // A number between low and high, written with 1 to 7 significant digits in one of the forms
  // 123.45, 1.2345E+02 or 1.2345D+02.
  std::string number(double low, double high) {
    const double value = std::uniform_real_distribution<double>(low, high)(random_);
    const int digits = whole(1, 7);
    char text[64];
    // The precision counts digits after the point for E but significant digits for g. With 123.46
    // and digits = 4 the texts are "1.235E+02" and "123"; with digits = 1 the precision 0 still
    // gives one digit in both forms.
    std::snprintf(text, sizeof text, whole(0, 1) ? "%.*E" : "%.*g", digits - 1, value);
    std::string typed = text;
    // Tried for about one number in four. It changes just the capital E of the first form; the
    // exponent that %g writes is a small e and stays.
    if (whole(0, 3) == 0) {
      for (char& c : typed) {
        if (c == 'E') c = 'D';
      }
    }
    return typed;
  }
  std::string text(int value) { return std::to_string(value); }

 private:
  std::mt19937 random_;
};

// In the order of the menu's fixed choices, so that choice "1" is at index 0.
constexpr const char* kFixedNames[] = {"out", "lo", "in"};

// Keeps one mixer as typed text, so that the screens and the command parse the same characters.
// With choice "2", frequency "10" and orders "2" and "5", options() gives --fixed lo=10 and
// --orders 2-5.
struct Mixed {
  std::string type, choice, frequency, minOrder, maxOrder;
  std::vector<std::string> options() const {
    return {"--type",   type,
            "--fixed",  std::string(kFixedNames[std::stoi(choice) - 1]) + "=" + frequency,
            "--orders", minOrder + "-" + maxOrder};
  }
};

// The maximum is drawn from minOrder + 1 to 20, so the orders pass the checks of --orders. The
// braces evaluate the draws from left to right, which keeps the sequence of cases fixed; a call
// with parentheses would not promise that.
Mixed randomMixer(Inputs& in) {
  const int minOrder = in.whole(2, 19);
  return Mixed{in.text(in.whole(1, 5)), in.text(in.whole(1, 3)), in.number(1, 1000),
               in.text(minOrder), in.text(in.whole(minOrder + 1, 20))};
}

// Each case goes through the plot dialogue and drawChart first. The state left behind then serves
// twice: chartedLines computed from it is compared with the display list, and next with the JSON
// of the chart command.
TEST(CommandsMatchScreens, ChartLinesOutlinesAndScaleBitForBit) {
  Inputs in(20261223);
  for (int i = 0; i < 300; ++i) {
    const Mixed mixer = randomMixer(in);
    const std::string from = in.number(-100, 900);
    // Both fields are rounded to their digits: draw again until the axis is not empty.
    std::string to;
    do {
      to = in.number(-100, 2000);
    } while (!(console::batch::readNumber("", from) < console::batch::readNumber("", to)));
    const std::string delta = in.number(1, 3000);
    const int filters = in.whole(0, 2);
    std::vector<std::string> filterTexts;
    // The centre comes first, then one bandwidth per filter: two filters take three numbers.
    // Without filters no text may be drawn, because the dialogue would take it for another answer.
    for (int f = 0; f <= filters && filters > 0; ++f) filterTexts.push_back(in.number(1, 500));
    SCOPED_TRACE(::testing::Message()
                 << "case " << i << ": type " << mixer.type << " fixed " << mixer.choice << "="
                 << mixer.frequency << " orders " << mixer.minOrder << "-" << mixer.maxOrder
                 << " axis " << from << " to " << to << " delta " << delta);

    // The screens.
    testing::Program p(
        testing::setup(mixer.type, mixer.choice, mixer.frequency, mixer.minOrder, mixer.maxOrder));
    p.answer({from, to, delta, std::to_string(filters)});
    p.answer(filterTexts);
    p.answer({""});
    plotDialogue(Screen::PlotStart, p.state, p.console);
    drawChart(p.state, p.console);
    // The walk is limited to opposite signs to match what drawChart visits.
    const std::vector<ChartedLine> lines = chartedLines(p.state, ProductSigns::Opposite);

    // What the screen drew is those lines, point for point.
    std::size_t drawn = 0;
    for (const console::DrawnElement& e : p.console.display().graphics.displayList()) {
      // The display list also holds the frame, grid and filter outlines; the role picks out the
      // spur lines, in drawing order.
      if (e.tag.role != console::DrawRole::SpurLine) continue;
      // Stops before lines is read past its end if the screen drew too many; the count after the
      // loop catches too few.
      ASSERT_LT(drawn, lines.size());
      const ChartLine& line = lines[drawn++].line;
      EXPECT_EQ(e.tag.n, line.n);
      EXPECT_EQ(e.tag.m, line.m);
      const EdgePoint first = chartPoint(line.ends, line.segment->first);
      const EdgePoint second = chartPoint(line.ends, line.segment->second);
      // Compared without a tolerance, because the drawn ends must be the very floats chartPoint
      // gives.
      EXPECT_EQ(e.world1.x, first.x);
      EXPECT_EQ(e.world1.y, first.y);
      EXPECT_EQ(e.world2.x, second.x);
      EXPECT_EQ(e.world2.y, second.y);
    }
    EXPECT_EQ(drawn, lines.size());

    // The command.
    std::vector<std::string> args = {"chart"};
    for (const std::string& option : mixer.options()) args.push_back(option);
    for (const std::string& option :
         {std::string("--from"), from, std::string("--to"), to, std::string("--delta"), delta}) {
      args.push_back(option);
    }
    if (filters > 0) {
      std::string filter = filterTexts[0];
      // Joins the typed texts into one value, for instance "100:10:20" for a centre and two
      // bandwidths.
      for (std::size_t f = 1; f < filterTexts.size(); ++f) filter += ":" + filterTexts[f];
      args.insert(args.end(), {"--filter", filter});
    }
    // Without --screen-products the command would add the products whose signs are both positive,
    // and the counts would differ.
    args.insert(args.end(), {"--screen-products", "--format", "json"});
    const JsonValue result = JsonValue::parse(commandOutput(args));

    const ChartAxes axes = axesOf(p.state);
    // An ASSERT, because the loop below indexes both lists by the same k.
    ASSERT_EQ(result["results"].size(), lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const JsonValue& row = result["results"][k];
      const ChartLine& line = lines[k].line;
      EXPECT_EQ(row["n"].get<int>(), line.n);
      EXPECT_EQ(row["m"].get<int>(), line.m);
      EXPECT_EQ(row["label"].get<std::string>(), labelUtf8(lines[k].labelCode));
      // The command writes frequency units, not the chart units of the display list, so the same
      // segment ends are converted here with frequencyPoint and the axes.
      const EdgePoint first = frequencyPoint(line.ends, axes, line.segment->first);
      const EdgePoint second = frequencyPoint(line.ends, axes, line.segment->second);
      expectSameFloat(row["x1"], first.x, "x1");
      expectSameFloat(row["offset1"], first.y, "offset1");
      expectSameFloat(row["x2"], second.x, "x2");
      expectSameFloat(row["offset2"], second.y, "offset2");
    }
    expectSameFloat(result["secondary_scale"]["left"], p.state.secondLeft, "secondLeft");
    expectSameFloat(result["secondary_scale"]["right"], p.state.secondRight, "secondRight");
    // Also holds for no filters, when the list must be there with no entries or be missing
    // altogether.
    ASSERT_EQ(result["filters"].size(), static_cast<std::size_t>(filters));
    for (int f = 0; f < filters; ++f) {
      const float bandwidth = f == 0 ? p.state.bandwidth1 : p.state.bandwidth2;
      const BandEdges edges = bandEdges(p.state.filterCenter, bandwidth);
      const JsonValue& outline = result["filters"][static_cast<std::size_t>(f)];
      expectSameFloat(outline["bandwidth"], bandwidth, "bandwidth");
      expectSameFloat(outline["lower"], edges.lower, "lower band edge");
      expectSameFloat(outline["upper"], edges.upper, "upper band edge");
    }
  }
}

// The report's rows as the screen printed them: 5 blanks, then N with its sign position.
std::size_t printedRows(const std::string& transcript) {
  // Looks for line starts, so a row counts when a newline stands before it. The position at + 6
  // skips the newline and five blanks: "\n      2" has a blank there and then the digit 2, and
  // counts, while a line indented further has a blank in place of the digit and does not.
  std::size_t rows = 0;
  for (std::size_t at = transcript.find("\n     "); at != std::string::npos;
       at = transcript.find("\n     ", at + 1)) {
    const std::size_t sign = at + 6;
    // The length is tested before the two characters are read. The cast is needed because isdigit
    // is undefined for negative char values.
    if (sign + 1 < transcript.size() && (transcript[sign] == ' ' || transcript[sign] == '-') &&
        std::isdigit(static_cast<unsigned char>(transcript[sign + 1]))) {
      ++rows;
    }
  }
  return rows;
}

// Compares three views of one state: the number of rows printed on the screen, the rows of
// tableRows, and the JSON of the table command with each float checked to the bit.
TEST(CommandsMatchScreens, ReportRowsBitForBit) {
  Inputs in(1223);
  for (int i = 0; i < 300; ++i) {
    const Mixed mixer = randomMixer(in);
    const std::string at = in.number(1, 2000);
    const std::string delta = in.number(1, 3000);
    SCOPED_TRACE(::testing::Message()
                 << "case " << i << ": type " << mixer.type << " fixed " << mixer.choice << "="
                 << mixer.frequency << " orders " << mixer.minOrder << "-" << mixer.maxOrder
                 << " at " << at << " delta " << delta);

    // The screens: the report on the screen, then back to the main menu.
    console::testing::ScriptedTerminal terminal;
    console::testing::MemoryPrinter printer;
    console::Console console(terminal, printer);
    // The answers are queued before any screen runs. Choice 2 of the data menu leads to the
    // report, where the chart tests take choice 1 for the plot.
    for (const std::string& line :
         {mixer.type, mixer.choice, mixer.frequency, mixer.minOrder, mixer.maxOrder,
          std::string("2"), at, delta, std::string("1"), std::string("3")}) {
      terminal.addLine(line);
    }
    State state;
    // Ends when the report is due but has not run yet.
    for (Screen next = Screen::MainMenu; next != Screen::Report;) next = run(next, state, console);
    // Drops the text of the menus, so that printedRows counts lines of the report alone.
    terminal.clearTranscript();
    ASSERT_EQ(run(Screen::Report, state, console), Screen::MainMenu);
    const std::vector<SpurRow> rows = tableRows(state, ProductSigns::Opposite);
    EXPECT_EQ(printedRows(terminal.transcript()), rows.size());

    // The command.
    std::vector<std::string> args = {"table"};
    for (const std::string& option : mixer.options()) args.push_back(option);
    args.insert(args.end(),
                {"--at", at, "--delta", delta, "--screen-products", "--format", "json"});
    const JsonValue result = JsonValue::parse(commandOutput(args));
    ASSERT_EQ(result["results"].size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const JsonValue& row = result["results"][k];
      EXPECT_EQ(row["n"].get<int>(), rows[k].n);
      EXPECT_EQ(row["m"].get<int>(), rows[k].m);
      expectSameFloat(row["offset"], rows[k].offset, "offset");
      expectSameFloat(row["spur_freq"], rows[k].spurFreq, "spur_freq");
      EXPECT_EQ(row["parallel"].get<bool>(), rows[k].parallel);
      // A parallel row has no zero-offset frequency to compare, and the command must write null
      // for it; any other row must have a number, which expectSameFloat insists on.
      if (rows[k].parallel) {
        EXPECT_TRUE(row["zero_offset_freq"].is_null());
      } else {
        expectSameFloat(row["zero_offset_freq"], rows[k].zeroOffsetFreq, "zero_offset_freq");
      }
    }
  }
}

}  // namespace
}  // namespace mixchart
