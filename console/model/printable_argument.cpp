/*
 * Rewrites a string byte by byte into visible ASCII; the backslash is doubled so that a typed \n
 * stays distinct from an escaped line feed.
 */
#include "console/model/printable_argument.h"

namespace console {

std::string printableArgument(std::string_view argument) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(argument.size());
  for (const char c : argument) {
    // A plain char may be signed: bytes from 0x80 on would be negative and index kHex out of
    // range.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0x1b) {
      text += "\\e";
    } else if (byte == '\t') {
      text += "\\t";
    } else if (byte == '\n') {
      text += "\\n";
    } else if (byte == '\\') {
      text += "\\\\";
    } else if (byte < 0x20 || byte >= 0x7f) {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 0xf];
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace console
