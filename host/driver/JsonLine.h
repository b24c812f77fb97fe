#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <string>
#include <string_view>

namespace host {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Three decimals, rounded (the writer alone would cut the digits off).
inline void writeNumber(Writer& w, double value) { w.Double(std::round(value * 1000) / 1000); }

// The text as valid UTF-8: every byte that does not start a well-formed
// character (overlong forms, surrogates and values past U+10FFFF included)
// becomes U+FFFD, so that a dump always parses whatever the game holds.
std::string validUtf8(std::string_view text);

// Strings and keys of a dump, made valid UTF-8 first.
inline void writeText(Writer& w, std::string_view text) {
  const std::string valid = validUtf8(text);
  w.String(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
}
inline void writeKey(Writer& w, std::string_view key) {
  const std::string valid = validUtf8(key);
  w.Key(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
}

// One dump: a JSON object on one line that starts with its kind and the virtual time.
class JsonLine {
 public:
  JsonLine(const char* kind, double time) {
    writer_.SetMaxDecimalPlaces(3);
    writer_.StartObject();
    writer_.Key("dump");
    writer_.String(kind);
    writer_.Key("time");
    writeNumber(writer_, time);
  }
  Writer& writer() { return writer_; }
  std::string finish() {
    writer_.EndObject();
    return buffer_.GetString();
  }

 private:
  rapidjson::StringBuffer buffer_;
  Writer writer_{buffer_};
};

}  // namespace host
