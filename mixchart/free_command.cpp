// The free command: the spur-free analysis of one frequency plan.
#include "mixchart/free_command.h"

#include <CLI/CLI.hpp>
#include <cstdint>

#include "console/batch/offscreen_console.h"
#include "console/batch/picture_drawing.h"
#include "console/model/shortest.h"
#include "console/render/picture.h"
#include "mixchart/free_picture.h"

namespace mixchart {
namespace {

using console::batch::Cell;
using console::batch::JsonValue;

// The summary's cells: free_fraction, widest_free_x1, widest_free_x2.
std::vector<Cell> summaryCells(const FreeSummary& summary) {
  std::vector<Cell> cells{summary.freeFraction, Cell{}, Cell{}};
  if (summary.widestFree) {
    cells[1] = summary.widestFree->lower;
    cells[2] = summary.widestFree->upper;
  }
  return cells;
}

// "false" fits; the other columns are at least as wide as their names.
constexpr std::size_t kTruthWidth = 5;

const std::vector<std::string> kSummaryColumns = {"free_fraction", "widest_free_x1",
                                                  "widest_free_x2"};

std::string summaryParagraph(const FreeBands& bands, const FreeSummary& summary) {
  using console::shortest;
  std::string text = "free_fraction " + shortest(summary.freeFraction) + " of the range " +
                     shortest(bands.range.lower) + " to " + shortest(bands.range.upper);
  if (!summary.widestFree) return text + "; nothing in it is free.";
  return text + "; the widest free interval runs from " + shortest(summary.widestFree->lower) +
         " to " + shortest(summary.widestFree->upper) + ".";
}

JsonValue bandJson(const Band& band) {
  JsonValue object = JsonValue::object();
  object["lower"] = console::batch::jsonDouble(band.lower);
  object["upper"] = console::batch::jsonDouble(band.upper);
  return object;
}

}  // namespace

CLI::App* addFreeCommand(CLI::App& app, FreeOptions& options) {
  CLI::App* command = app.add_subcommand(
      "free", "the intervals of the filter's band, from --from to --to, free of spur products");
  addBandOptions(*command, options.band);
  command->add_flag("--summary", options.summaryOnly,
                    "only the summary: the free fraction and the widest free interval");
  console::batch::addPictureOptions(
      *command, options.picture,
      "the chart of the range with the free intervals shaded green inside the outline, the "
      "intruded ones red",
      console::render::kDefaultChartSize);
  return command;
}

std::string intrudersText(const FreeBands& bands, const FreeInterval& interval) {
  std::string text;
  for (std::size_t i : interval.intruders) {
    const Intruder& intruder = bands.intruders[i];
    if (!text.empty()) text += ';';
    text += std::to_string(intruder.n) + ":" + std::to_string(intruder.m);
  }
  return text;
}

JsonValue intrudersJson(const FreeBands& bands, const FreeInterval& interval) {
  JsonValue list = JsonValue::array();
  for (std::size_t i : interval.intruders) {
    const Intruder& intruder = bands.intruders[i];
    list.push_back(JsonValue::array({std::int64_t{intruder.n}, std::int64_t{intruder.m}}));
  }
  return list;
}

void runFree(const FreeOptions& options, console::batch::Output& output) {
  const BandInputs inputs = checkBandOptions(options.band);
  const console::batch::Format format = options.band.mixer.format;
  console::batch::PictureOptions picture = options.picture;
  console::batch::checkPictureOptions(picture, console::render::kDefaultChartSize);
  console::render::PictureLibrary library;
  if (!picture.image.empty()) console::batch::pictureModule(library);
  console::batch::PictureFile file(picture);
  const FreeBands bands = findFreeBands(inputs.question);
  const FreeSummary summary = summarize(bands);
  // The picture comes before the table, so that one that cannot be written leaves stdout empty.
  if (file.wanted()) {
    console::batch::OffscreenConsole screen;
    drawFreeChart(inputs, bands, screen.console());
    console::batch::writePicture(
        file, console::batch::pictureModule(library).chartFile(picture.format, picture.size,
                                                               screen.display().graphics));
  }
  using console::batch::kDoubleColumnWidth;
  if (options.summaryOnly) {
    console::batch::Table table(output, format, "mixchart", "free", inputs.mixer.fields,
                                kSummaryColumns, kDoubleColumnWidth);
    table.row(summaryCells(summary));
    table.finish({{"band", bandJson(inputs.question.band)}});
    return;
  }
  console::batch::Table table(
      output, format, "mixchart", "free", inputs.mixer.fields,
      {"x1", "x2", "free", "intruders", "worst_level_dbc", "lowest_order"},
      std::vector<std::size_t>{kDoubleColumnWidth, kDoubleColumnWidth, kTruthWidth,
                               kDoubleColumnWidth, kDoubleColumnWidth, 0});
  for (const FreeInterval& interval : bands.intervals) {
    table.row({interval.x1, interval.x2, interval.intruders.empty(), intrudersText(bands, interval),
               optionalCell(worstLevel(bands.intruders, interval.intruders)),
               optionalCell(lowestOrder(bands.intruders, interval.intruders))},
              {{3, intrudersJson(bands, interval)}});
  }
  JsonValue summaryObject = JsonValue::object();
  const std::vector<Cell> cells = summaryCells(summary);
  for (std::size_t i = 0; i < cells.size(); ++i)
    summaryObject[kSummaryColumns[i]] = console::batch::cellJson(cells[i]);
  table.finish({{"band", bandJson(inputs.question.band)}, {"summary", summaryObject}},
               summaryParagraph(bands, summary));
}

}  // namespace mixchart
