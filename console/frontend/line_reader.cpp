// Lines of the stream front end's input.
#include "console/frontend/line_reader.h"

#include <cstring>

namespace console {

// Cuts a byte stream into a queue of capped lines: feed() splits at line feeds, take() keeps what
// still fits and counts the rest, and endLine() queues the result. The partial line persists
// between calls, so it may span several reads.
void LineReader::take(std::string_view part) {
  const std::size_t room = keep_ - current_.size();
  const std::size_t kept = part.size() < room ? part.size() : room;
  current_.append(part.data(), kept);
  dropped_ += part.size() - kept;
}

void LineReader::endLine() {
  lines_.push_back(std::move(current_));
  // A moved-from string has unspecified contents, so it is emptied explicitly.
  current_.clear();
  dropped_ = 0;
}

void LineReader::feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const void* found = std::memchr(bytes.data(), '\n', bytes.size());
    if (found == nullptr) {
      take(bytes);
      return;
    }
    const auto length = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
    take(bytes.substr(0, length));
    endLine();
    bytes.remove_prefix(length + 1);
  }
}

void LineReader::finish() {
  // With a keep_ of 0, only dropped_ shows that a line was begun.
  if (!current_.empty() || dropped_ != 0) endLine();
}

std::optional<std::string> LineReader::next() {
  if (lines_.empty()) return std::nullopt;
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

}  // namespace console
