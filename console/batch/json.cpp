/*
 * Writes JSON in which floats and doubles each keep their own shortest form. jsonDouble packs a
 * double's bytes into a tagged binary value, because the number type of JsonValue is float and
 * would round it; jsonText then walks the tree and turns those values back into numbers, leaving
 * the other scalars to dump().
 */
#include "console/batch/json.h"

#include <cmath>
#include <cstring>

#include "console/model/shortest.h"

namespace console::batch {
namespace {

// The subtype that marks a binary value as a double's eight bytes.
constexpr std::uint64_t kDoubleSubtype = 0xD0;

void appendText(std::string& out, const JsonValue& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, member] : value.items()) {
        if (!first) out += ',';
        first = false;
        // The key goes through dump() for its quotes and escapes.
        out += JsonValue(key).dump();
        out += ':';
        appendText(out, member);
      }
      out += '}';
      return;
    }
    case nlohmann::json::value_t::array: {
      out += '[';
      bool first = true;
      for (const JsonValue& element : value) {
        if (!first) out += ',';
        first = false;
        appendText(out, element);
      }
      out += ']';
      return;
    }
    case nlohmann::json::value_t::binary: {
      const auto& bytes = value.get_binary();
      double number = 0;
      // Both the tag and the length must match before the bytes are copied into a double; other
      // binary values fall through to dump().
      if (bytes.has_subtype() && bytes.subtype() == kDoubleSubtype &&
          bytes.size() == sizeof number) {
        std::memcpy(&number, bytes.data(), sizeof number);
        // JSON has no infinity or NaN, hence null.
        out += std::isfinite(number) ? shortest(number) : "null";
        return;
      }
      out += value.dump();
      return;
    }
    default:
      out += value.dump();
  }
}

}  // namespace

JsonValue jsonDouble(double value) {
  std::vector<std::uint8_t> bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return JsonValue::binary(std::move(bytes), kDoubleSubtype);
}

std::string jsonText(const JsonValue& value) {
  std::string text;
  appendText(text, value);
  return text;
}

}  // namespace console::batch
