// Reading the terminal's answers to the detection queries, and keeping late answers out of the
// keys.
#include "console/frontend/graphics/terminal_answers.h"

#include <algorithm>
#include <charconv>

namespace console::graphics {
namespace {

constexpr char kEsc = '\x1B';
// The first bytes of an answer kept for reading its values; no answer we read is longer.
constexpr std::size_t kStoredAnswer = 256;

bool isParameter(char c) {
  return (c >= '0' && c <= '9') || c == ';' || c == '-' || c == '+';
}

// The numbers of a CSI's parameters ("?62;4;9" gives 62, 4, 9; an empty or unreadable one is 0).
std::vector<int> parameters(std::string_view text) {
  std::vector<int> values;
  if (!text.empty() && text.front() == '?') text.remove_prefix(1);
  for (;;) {
    const std::size_t end = text.find(';');
    const std::string_view field = text.substr(0, end);
    int value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    values.push_back(value);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return values;
}

}  // namespace

std::string detectionQueries() {
  return "\x1B_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1B\\"  // kitty graphics: a 1x1 query
         "\x1B[?1;1S"                                  // number of colour registers
         "\x1B[16t"                                    // cell size in pixels
         "\x1B[c";                                     // primary device attributes
}

// ---- the shape of an answer ----

AnswerShape::Step AnswerShape::decide(State next) {
  state_ = next;
  return Step::Prefix;
}

AnswerShape::Step AnswerShape::take(char c) {
  const State state = state_;
  state_ = State::Idle;  // unless decide() says how the sequence goes on
  switch (state) {
    case State::Idle:
      return c == kEsc ? decide(State::Esc) : Step::No;
    case State::Esc:
      if (c == '[') return decide(State::Csi);
      if (c == '_') return decide(State::Apc);
      return Step::No;
    case State::Csi:
      if (c == '?') return decide(State::CsiQuery);
      if (isParameter(c)) return decide(State::CsiParams);
      return c == 't' ? Step::Answer : Step::No;
    case State::CsiQuery:
      if (isParameter(c)) return decide(State::CsiQuery);
      return c == 'c' || c == 'S' ? Step::Answer : Step::No;
    case State::CsiParams:
      if (isParameter(c)) return decide(State::CsiParams);
      return c == 't' ? Step::Answer : Step::No;
    case State::Apc:
      return c == 'G' ? decide(State::ApcBody) : Step::No;
    case State::ApcBody:
      if (c == kEsc) return decide(State::ApcEsc);
      return c >= 0x20 && c < 0x7F ? decide(State::ApcBody) : Step::No;
    case State::ApcEsc:
      return c == '\\' ? Step::Answer : Step::No;
  }
  return Step::No;
}

AnswerMatch matchAnswer(std::string_view sequence) {
  AnswerShape shape;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    switch (shape.take(sequence[i])) {
      case AnswerShape::Step::Prefix:
        break;
      case AnswerShape::Step::Answer:
        return i + 1 == sequence.size() ? AnswerMatch::Answer : AnswerMatch::No;
      case AnswerShape::Step::No:
        return AnswerMatch::No;
    }
  }
  return sequence.empty() ? AnswerMatch::No : AnswerMatch::Prefix;
}

// ---- the answers of the detection ----

void AnswerReader::feed(std::string_view bytes) {
  for (const char byte : bytes) take(byte);
  std::string& other = answers_.otherBytes;
  if (other.size() > kTypedAheadLimit) other.erase(0, other.size() - kTypedAheadLimit);
}

void AnswerReader::keep(std::string_view bytes) {
  answers_.otherBytes += bytes;
}

void AnswerReader::take(char byte) {
  if (!shape_.started()) {
    if (byte == kEsc) {
      shape_.take(byte);
      sequence_.assign(1, byte);
      truncated_ = false;
    } else {
      keep(std::string_view(&byte, 1));
    }
    return;
  }
  switch (shape_.take(byte)) {
    case AnswerShape::Step::Prefix:
      if (sequence_.size() < kStoredAnswer) {
        sequence_ += byte;
      } else {
        truncated_ = true;
      }
      return;
    case AnswerShape::Step::Answer:
      if (truncated_) {
        // Only whole parameters count: the one cut off is left out.
        const std::size_t lastSeparator = sequence_.rfind(';');
        if (lastSeparator != std::string::npos) sequence_.resize(lastSeparator);
      }
      sequence_ += byte;
      interpret(sequence_);
      sequence_.clear();
      return;
    case AnswerShape::Step::No:
      // A byte that breaks a sequence may start the next one.
      keep(sequence_);
      sequence_.clear();
      take(byte);
      return;
  }
}

void AnswerReader::interpret(std::string_view answer) {
  if (answer[1] == '_') {
    if (!answers_.attributesSeen) answers_.kitty = true;
    return;
  }
  const char final = answer.back();
  const std::vector<int> values = parameters(answer.substr(2, answer.size() - 3));
  if (final == 'c') {
    answers_.attributesSeen = true;
    for (std::size_t i = 1; i < values.size(); ++i) {
      if (values[i] == 4) answers_.sixel = true;
    }
  } else if (final == 'S') {
    // ? 1 ; status ; value: the colour registers, status 0 when the terminal could answer.
    if (values.size() >= 3 && values[0] == 1 && values[1] == 0 && values[2] > 0) {
      answers_.colourRegisters = values[2];
    }
  } else if (final == 't' && values.size() >= 3 && values[0] == 6 && values[1] > 0 &&
             values[2] > 0) {
    answers_.cellPixels = CellPixels{values[2], values[1]};  // 6 ; height ; width
  }
}

void AnswerReader::finish() {
  keep(sequence_);
  sequence_.clear();
  shape_.reset();
  feed({});
}

// ---- late answers among the keys ----

void LateAnswerFilter::release(std::vector<CursesKey>& out) {
  out.insert(out.end(), held_.begin(), held_.end());
  held_.clear();
  shape_.reset();
}

void LateAnswerFilter::take(const CursesKey& key, std::vector<CursesKey>& out) {
  const bool ascii = !key.isKeyCode && key.code >= 0 && key.code < 0x80;
  if (!shape_.started()) {
    if (ascii && key.code == kEsc) {
      shape_.take(kEsc);
      held_.push_back(key);
    } else {
      out.push_back(key);
    }
    return;
  }
  const AnswerShape::Step step =
      ascii ? shape_.take(static_cast<char>(key.code)) : AnswerShape::Step::No;
  switch (step) {
    case AnswerShape::Step::Prefix:
      if (held_.size() < kHeldLimit) held_.push_back(key);
      return;
    case AnswerShape::Step::Answer:
      held_.clear();
      return;
    case AnswerShape::Step::No:
      release(out);
      take(key, out);  // an ESC may start the next answer; anything else passes
      return;
  }
}

std::vector<CursesKey> LateAnswerFilter::filter(const std::vector<CursesKey>& batch,
                                                Clock::time_point now) {
  std::vector<CursesKey> out;
  if (now >= until_) {
    release(out);
    out.insert(out.end(), batch.begin(), batch.end());
    return out;
  }
  for (const CursesKey& key : batch) take(key, out);
  if (!batch.empty()) heldAt_ = now;
  return out;
}

std::optional<LateAnswerFilter::Clock::time_point> LateAnswerFilter::deadline() const {
  if (held_.empty()) return std::nullopt;
  return shape_.shortStart() ? std::min(heldAt_ + kShortHold, until_) : until_;
}

std::vector<CursesKey> LateAnswerFilter::expire(Clock::time_point now) {
  std::vector<CursesKey> out;
  const std::optional<Clock::time_point> due = deadline();
  if (due && now >= *due) release(out);
  return out;
}

}  // namespace console::graphics
