// The input of the stream front end cut into lines as it is read: every byte is looked at once,
// and of each line only its first `keep` bytes are held, so that a line without an end (a file of
// zeros, a stuck writer) costs neither quadratic time nor unbounded memory. The rest of an
// over-long line is counted and dropped until its line feed.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace console {

class LineReader {
 public:
  explicit LineReader(std::size_t keep) : keep_(keep) {}

  // Bytes as read; each line feed finishes a line (without the line feed).
  void feed(std::string_view bytes);
  // The end of input: a last line without a line feed is still a line.
  void finish();
  // The oldest finished line, at most `keep` bytes of it; nullopt when none is waiting.
  std::optional<std::string> next();

  // The bytes held of the line being read (at most `keep`), and those dropped from it.
  std::size_t held() const { return current_.size(); }
  std::size_t dropped() const { return dropped_; }

 private:
  void take(std::string_view part);
  void endLine();

  std::size_t keep_;
  std::string current_;
  std::size_t dropped_ = 0;
  std::deque<std::string> lines_;
};

}  // namespace console
