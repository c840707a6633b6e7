// The three output forms of a small table, whole.
#include "console/batch/table.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <string>

namespace console::batch {
namespace {

// Runs a table of two rows and a closing into a memory stream and returns the text.
std::string written(Format format) {
  // open_memstream() sets data and size only when the stream is flushed or closed, so both are
  // read after fclose() below. The inner block ends the lives of table and output first, while the
  // stream they write to is still open.
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* memory = ::open_memstream(&data, &size);
  {
    Output output(memory);
    Table table(output, format, "calc", "list", {{"k1", 1E6f}, {"name", std::string("a,b")}},
                {"freq_hz", "label", "n", "parallel"});
    table.row({0.1f, std::string("A"), std::int64_t{-3}, true});
    // The label is one character of three UTF-8 bytes, so the text form shows whether padding
    // counts characters or bytes. The empty last cell tells a missing value from a false one.
    table.row({159.15459f, std::string("\xe2\x8c\x82"), std::int64_t{12}, Cell{}});
    JsonValue margins = JsonValue::object();
    margins["crossover_hz"] = 2.5f;
    margins["gain_margin_db"] = nullptr;
    table.finish({{"margins", margins}}, "Closing words.");
    output.finish();
  }
  std::fclose(memory);
  std::string text(data, size);
  // fclose() leaves the buffer to the caller, so it is freed here, once text holds its own copy.
  std::free(data);
  return text;
}

TEST(Table, Csv) {
  EXPECT_EQ(written(Format::Csv),
            "freq_hz,label,n,parallel\n"
            "0.1,A,-3,true\n"
            "159.15459,\xe2\x8c\x82,12,\n");
}

TEST(Table, Json) {
  const std::string text = written(Format::Json);
  // Parsing and dumping again drops the whitespace, so the comparison pins the members, their
  // order and the numbers, but not the line layout.
  const JsonValue parsed = JsonValue::parse(text);
  EXPECT_EQ(parsed.dump(),
            R"({"program":"calc","command":"list","inputs":{"k1":1e+06,"name":"a,b"},)"
            R"("results":[{"freq_hz":0.1,"label":"A","n":-3,"parallel":true},)"
            "{\"freq_hz\":159.15459,\"label\":\"\xe2\x8c\x82\",\"n\":12,\"parallel\":null}],"
            R"("margins":{"crossover_hz":2.5,"gain_margin_db":null}})");
  // The parser skips trailing whitespace, so the final newline has to be checked on the raw text.
  EXPECT_EQ(text.back(), '\n');
}

TEST(Table, TextAlignsTheCsvColumns) {
  // Each column is right-aligned in 15 places with two spaces between columns: the label "A"
  // follows sixteen spaces. The three-byte character gets the same sixteen, and the empty cell
  // still fills its 17 places, leaving trailing spaces.
  EXPECT_EQ(written(Format::Text),
            "calc list\n"
            "  k1   = 1e+06\n"
            "  name = a,b\n"
            "\n"
            "        freq_hz            label                n         parallel\n"
            "            0.1                A               -3             true\n"
            "      159.15459                \xe2\x8c\x82               12                 \n"
            "\n"
            "Closing words.\n");
}

TEST(Table, DoublesInEveryForm) {
  const auto run = [](Format format) {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* memory = ::open_memstream(&data, &size);
    {
      Output output(memory);
      Table table(output, format, "calc", "parts", {{"c1_f", 1.0942648E-08}}, {"r2_ohms", "spread"},
                  kDoubleColumnWidth);
      // The first value needs all seventeen digits to read back as the same double; the negative
      // zero is expected to lose its sign.
      table.row({262.91452163287136, -0.0});
      table.finish({}, "");
      output.finish();
    }
    std::fclose(memory);
    std::string text(data, size);
    std::free(data);
    return text;
  };
  EXPECT_EQ(run(Format::Csv), "r2_ohms,spread\n262.91452163287136,0\n");
  // nlohmann::json holds real numbers as doubles, so the comparison is exact to the last digit.
  EXPECT_EQ(nlohmann::json::parse(run(Format::Json))["results"][0]["r2_ohms"].get<double>(),
            262.91452163287136);
  EXPECT_NE(run(Format::Json).find(R"("inputs":{"c1_f":1.0942648e-08})"), std::string::npos);
  // The first number has 18 characters, so six spaces fill its 24 places; the lone 0 then follows
  // two separating spaces and 23 of padding, 25 in all.
  EXPECT_NE(run(Format::Text).find("\n      262.91452163287136" + std::string(25, ' ') + "0\n"),
            std::string::npos);
}

TEST(Table, AWidthForEachColumn) {
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* memory = ::open_memstream(&data, &size);
  {
    Output output(memory);
    Table table(output, Format::Text, "calc", "mixed", {}, {"x", "level_dbc"},
                std::vector<std::size_t>{kFloatColumnWidth, kDoubleColumnWidth});
    table.row({0.1f, -57.400000000000006});
    table.finish();
    output.finish();
  }
  std::fclose(memory);
  const std::string text(data, size);
  std::free(data);
  // With no inputs a single blank line follows the title. The second number has 19 characters, so
  // seven spaces precede it: two between the columns and five of padding to 24.
  EXPECT_EQ(text,
            "calc mixed\n\n"
            "              x                 level_dbc\n"
            "            0.1       -57.400000000000006\n");
}

TEST(Table, JsonInPlaceOfACell) {
  const auto run = [](Format format) {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* memory = ::open_memstream(&data, &size);
    {
      Output output(memory);
      Table table(output, format, "calc", "bands", {}, {"x1", "pairs"});
      // Columns are counted from zero here, so index 1 replaces the cell of "pairs" and leaves
      // "x1" as it is.
      table.row({1.5f, std::string("1:-2;2:-1")},
                {{1, JsonValue::array({JsonValue::array({1, -2}), JsonValue::array({2, -1})})}});
      table.finish();
      output.finish();
    }
    std::fclose(memory);
    std::string text(data, size);
    std::free(data);
    return text;
  };
  EXPECT_EQ(run(Format::Csv), "x1,pairs\n1.5,1:-2;2:-1\n");
  EXPECT_EQ(JsonValue::parse(run(Format::Json))["results"].dump(),
            R"([{"x1":1.5,"pairs":[[1,-2],[2,-1]]}])");
}

TEST(Table, FormatOption) {
  struct Case {
    std::vector<std::string> args;
    Format format;
  };
  const Case cases[] = {
      {{}, Format::Csv},
      {{"--format", "json"}, Format::Json},
      {{"--format=text"}, Format::Text},
      {{"--format", "text", "--format", "json"}, Format::Json},  // the last one counts
  };
  // Each case is copied because its arguments are reversed in place and the table is const.
  for (Case c : cases) {
    CLI::App app;
    Format format = Format::Csv;
    addFormatOption(app, format);
    std::reverse(c.args.begin(), c.args.end());  // CLI11 takes a vector in reverse order
    app.parse(c.args);
    EXPECT_EQ(format, c.format);
  }
  CLI::App app;
  Format format = Format::Csv;
  addFormatOption(app, format);
  try {
    // The false says that the string does not begin with a program name. Only BadInput is caught
    // below, so an exception of another type fails the test.
    app.parse("--format \"x\x1b\"", false);
    ADD_FAILURE() << "accepted";
  } catch (const BadInput& bad) {
    // The escape character must appear in the message as a visible backslash and e, not as the raw
    // control byte.
    EXPECT_EQ(bad.message, "--format: 'x\\e' is not csv, json or text");
  }
}

}  // namespace
}  // namespace console::batch
