// The terminal's answers to the start-up queries of the graphics detection, read from the bytes
// the terminal sends: pure logic, no I/O.
//
// The queries go out in one write, the device attributes last; terminals answer in order, so the
// attributes' answer closes the exchange. Bytes that belong to no answer (keys typed meanwhile)
// are kept apart so that they can still reach the program as keys.
//
// Answers are told from keys by their shape alone, whatever their parameters say, so that no
// answer (malformed, overlong, repeated or late) is ever typed into the program:
//   CSI ? params c    device attributes
//   CSI params t      window sizes
//   CSI ? params S    graphics attributes
//   ESC _ G ... ESC \ the kitty graphics answer (printable text between)
// where params are any digits, signs and semicolons. Every other sequence (the keys' own, such as
// CSI 2 ~ or the cursor keys) is no answer.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/frontend/curses_key.h"

namespace console::graphics {

// The bytes of the queries: the kitty graphics query (a=q), the number of colour registers
// (XTSMGRAPHICS), the cell size in pixels (CSI 16 t), then the primary device attributes.
std::string detectionQueries();

// Keys typed during the detection that are kept for the program; older ones go first.
inline constexpr std::size_t kTypedAheadLimit = 1024;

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
  std::string otherBytes;  // everything that was no answer, in order (the last kTypedAheadLimit)
};

// Follows the shape of one possible answer a byte at a time, from its ESC. Keeps no bytes, so
// an answer of any length is followed in constant memory.
class AnswerShape {
 public:
  enum class Step { Prefix, Answer, No };
  // The next byte; the first must be ESC. After Answer or No the shape starts again.
  Step take(char byte);
  // Whether a sequence has been started and not yet decided.
  bool started() const { return state_ != State::Idle; }
  // Whether what was taken is only ESC and one more byte at most: as likely the user's Esc and a
  // key as the start of an answer.
  bool shortStart() const {
    return state_ == State::Esc || state_ == State::Csi || state_ == State::Apc;
  }
  void reset() { state_ = State::Idle; }

 private:
  enum class State { Idle, Esc, Csi, CsiQuery, CsiParams, Apc, ApcBody, ApcEsc };
  Step decide(State next);
  State state_ = State::Idle;
};

// Whether the characters from an ESC are a whole answer, the start of one, or neither.
enum class AnswerMatch { Answer, Prefix, No };
AnswerMatch matchAnswer(std::string_view sequence);

// Reads answers from bytes given in pieces of any size. A sequence cut between two pieces is
// completed by the next one.
class AnswerReader {
 public:
  void feed(std::string_view bytes);
  const TerminalAnswers& answers() const { return answers_; }
  // The start of an answer that has not ended yet (its first bytes, at most a few hundred).
  const std::string& unfinished() const { return sequence_; }
  // Bytes of an unfinished sequence are given up as other bytes (the exchange is over).
  void finish();

 private:
  void take(char byte);
  void interpret(std::string_view answer);
  void keep(std::string_view bytes);

  TerminalAnswers answers_;
  AnswerShape shape_;
  std::string sequence_;    // a possible answer being read, from its ESC (its first bytes)
  bool truncated_ = false;  // the answer is longer than sequence_ holds
};

// Keeps the terminal's answers out of the keys for a while after the queries (until `until`):
// keys go through it in batches (one read each), an answer is dropped whole, everything else
// passes in order. A possible answer at the end of a batch is held: ESC, or ESC and one more
// byte, for at most kShortHold (then it is the user's Esc and key); a longer start (ESC [ ?, say)
// until the next bytes decide or the filter's time is up. Decoded keys and characters beyond
// ASCII are never part of an answer. At most kHeldLimit keys are held; the rest of a longer
// answer is dropped as it comes.
class LateAnswerFilter {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kShortHold = std::chrono::milliseconds(50);
  static constexpr std::size_t kHeldLimit = 4096;

  // A filter that lets everything pass.
  LateAnswerFilter() = default;
  explicit LateAnswerFilter(Clock::time_point until) : until_(until) {}

  // The keys of one batch read at `now`; returns what passes.
  std::vector<CursesKey> filter(const std::vector<CursesKey>& batch, Clock::time_point now);
  // The held keys whose time is up at `now`.
  std::vector<CursesKey> expire(Clock::time_point now);
  // When expire() will next release keys; nothing while none are held.
  std::optional<Clock::time_point> deadline() const;

 private:
  void take(const CursesKey& key, std::vector<CursesKey>& out);
  void release(std::vector<CursesKey>& out);

  Clock::time_point until_{};
  Clock::time_point heldAt_{};   // when the last held key came
  std::vector<CursesKey> held_;  // a possible answer, from its ESC
  AnswerShape shape_;
};

}  // namespace console::graphics
