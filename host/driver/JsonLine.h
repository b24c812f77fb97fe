#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <string>

namespace host {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Three decimals, rounded (the writer alone would cut the digits off).
inline void writeNumber(Writer& w, double value) { w.Double(std::round(value * 1000) / 1000); }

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
