// The terminal's answers to the start-up queries of the graphics detection, read from the bytes
// the terminal sends: pure logic, no I/O.
//
// The queries go out in one write, the device attributes last; terminals answer in order, so the
// attributes' answer closes the exchange. Bytes that belong to no answer (keys typed meanwhile)
// are kept apart so that they can still reach the program as keys.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console::graphics {

// The bytes of the queries: the kitty graphics query (a=q), the number of colour registers
// (XTSMGRAPHICS), the cell size in pixels (CSI 16 t), then the primary device attributes.
std::string detectionQueries();

struct CellPixels {
  int width = 0;
  int height = 0;
  bool operator==(const CellPixels&) const = default;
};

struct TerminalAnswers {
  bool attributesSeen = false;  // the primary device attributes came: nothing more will
  bool kitty = false;           // a kitty graphics answer came before the attributes
  bool sixel = false;           // a parameter after the first of the attributes is 4
  std::optional<int> colourRegisters;
  std::optional<CellPixels> cellPixels;
  std::string otherBytes;  // everything that was no answer, in order
};

// Reads answers from bytes given in pieces of any size. A sequence cut between two pieces is
// completed by the next one.
class AnswerReader {
 public:
  void feed(std::string_view bytes);
  const TerminalAnswers& answers() const { return answers_; }
  // Bytes of an unfinished sequence are given up as other bytes (the exchange is over).
  void finish();

 private:
  void take(char byte);
  void interpret(std::string_view answer);

  TerminalAnswers answers_;
  std::string sequence_;  // a possible answer being read, from its ESC
};

// Keeps the terminal's answers out of the keys when they come late, after the detection gave up
// waiting: a key stream goes through it, an answer is dropped whole, everything else passes in
// order. A plain Esc key (an ESC with nothing after it in the same batch) passes at the end of the
// batch; the start of a possible answer waits for the next batch.
class LateAnswerFilter {
 public:
  // The keys of one batch of characters (ASCII and beyond), in order; `keyCode` marks keys that
  // curses decoded itself (never part of an answer). Returns what passes.
  struct Key {
    bool keyCode = false;
    int code = 0;
    bool operator==(const Key&) const = default;
  };
  std::vector<Key> filter(const std::vector<Key>& batch);

 private:
  void release(std::vector<Key>& out);

  std::vector<Key> pending_;  // a possible answer, from its ESC
};

// Whether the characters from an ESC are a whole answer, the start of one, or neither.
enum class AnswerMatch { Answer, Prefix, No };
AnswerMatch matchAnswer(std::string_view sequence);

}  // namespace console::graphics
