// Reading the terminal's answers to the detection queries, and keeping late answers out of the
// keys.
#include "console/frontend/graphics/terminal_answers.h"

#include <charconv>

namespace console::graphics {
namespace {

constexpr char kEsc = '\x1B';
// Longer sequences are no answer of ours: give them up rather than hold keys back.
constexpr std::size_t kMaxCsi = 64;
constexpr std::size_t kMaxApc = 512;

// The numbers of a CSI's parameters ("?62;4;9" gives 62, 4, 9; an empty one is 0).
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

bool isDigitsAndSeparators(std::string_view text) {
  for (const char c : text) {
    if ((c < '0' || c > '9') && c != ';') return false;
  }
  return true;
}

// Whether a finished CSI (ESC [ parameters final) is one of the answers we ask for.
bool isOurCsi(std::string_view body, char final) {
  if (final == 'c' || final == 'S') {
    return body.size() > 1 && body.front() == '?' && isDigitsAndSeparators(body.substr(1));
  }
  if (final == 't') return body.starts_with("6;") && isDigitsAndSeparators(body);
  return false;
}

}  // namespace

std::string detectionQueries() {
  return "\x1B_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1B\\"  // kitty graphics: a 1x1 query
         "\x1B[?1;1S"                                  // number of colour registers
         "\x1B[16t"                                    // cell size in pixels
         "\x1B[c";                                     // primary device attributes
}

AnswerMatch matchAnswer(std::string_view s) {
  if (s.empty() || s[0] != kEsc) return AnswerMatch::No;
  if (s.size() == 1) return AnswerMatch::Prefix;
  if (s[1] == '[') {
    if (s.size() > kMaxCsi) return AnswerMatch::No;
    for (std::size_t i = 2; i < s.size(); ++i) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (c >= 0x20 && c <= 0x3F) continue;  // parameters and intermediates
      if (c >= 0x40 && c <= 0x7E && i + 1 == s.size()) {
        return isOurCsi(s.substr(2, i - 2), s[i]) ? AnswerMatch::Answer : AnswerMatch::No;
      }
      return AnswerMatch::No;
    }
    return AnswerMatch::Prefix;
  }
  if (s[1] == '_') {
    if (s.size() > kMaxApc) return AnswerMatch::No;
    if (s.size() >= 3 && s[2] != 'G') return AnswerMatch::No;
    // The string runs to ESC \; an ESC followed by anything else ends no answer.
    for (std::size_t i = 3; i < s.size(); ++i) {
      if (s[i] != kEsc) continue;
      if (i + 1 == s.size()) return AnswerMatch::Prefix;
      return s[i + 1] == '\\' && i + 2 == s.size() ? AnswerMatch::Answer : AnswerMatch::No;
    }
    return AnswerMatch::Prefix;
  }
  return AnswerMatch::No;
}

// ---- the answers of the detection ----

void AnswerReader::feed(std::string_view bytes) {
  for (const char byte : bytes) take(byte);
}

void AnswerReader::take(char byte) {
  if (sequence_.empty()) {
    if (byte == kEsc) {
      sequence_ += byte;
    } else {
      answers_.otherBytes += byte;
    }
    return;
  }
  sequence_ += byte;
  switch (matchAnswer(sequence_)) {
    case AnswerMatch::Prefix:
      return;
    case AnswerMatch::Answer:
      interpret(sequence_);
      sequence_.clear();
      return;
    case AnswerMatch::No:
      // An ESC that breaks a sequence may start the next one.
      sequence_.pop_back();
      answers_.otherBytes += sequence_;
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
  } else if (final == 't' && values.size() >= 3 && values[1] > 0 && values[2] > 0) {
    answers_.cellPixels = CellPixels{values[2], values[1]};  // 6 ; height ; width
  }
}

void AnswerReader::finish() {
  answers_.otherBytes += sequence_;
  sequence_.clear();
}

// ---- late answers among the keys ----

void LateAnswerFilter::release(std::vector<Key>& out) {
  out.insert(out.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

std::vector<LateAnswerFilter::Key> LateAnswerFilter::filter(const std::vector<Key>& batch) {
  std::vector<Key> out;
  for (const Key& key : batch) {
    const bool ascii = !key.keyCode && key.code >= 0 && key.code < 0x80;
    if (pending_.empty()) {
      if (ascii && key.code == kEsc) {
        pending_.push_back(key);
      } else {
        out.push_back(key);
      }
      continue;
    }
    if (!ascii) {
      release(out);
      out.push_back(key);
      continue;
    }
    pending_.push_back(key);
    std::string text;
    for (const Key& k : pending_) text += static_cast<char>(k.code);
    switch (matchAnswer(text)) {
      case AnswerMatch::Prefix:
        break;
      case AnswerMatch::Answer:
        pending_.clear();
        break;
      case AnswerMatch::No:
        if (key.code == kEsc) {
          pending_.pop_back();
          release(out);
          pending_.push_back(key);
        } else {
          release(out);
        }
        break;
    }
  }
  // A lone Esc, or Esc and one more key, is typed: only a longer start of an answer waits.
  if (pending_.size() < 3) release(out);
  return out;
}

}  // namespace console::graphics
