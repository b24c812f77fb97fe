/*
 * Builds the JSON text of one reply in a single pass of a streaming writer, so the members come
 * out in the order of the calls.
 */
#include "server/Reply.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace account_server {

std::string replyText(const Reply& reply) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("ec");
  writer.Int(reply.ec);
  // Tests for presence, not for the number, so a player id of 0 is still written.
  if (reply.playerId) {
    writer.Key("playerid");
    writer.Int(*reply.playerId);
  }
  if (reply.values) {
    writer.Key("values");
    writer.StartObject();
    for (const auto& [name, value] : *reply.values) {
      writer.Key(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
      writer.Int(value);
    }
    writer.EndObject();
  }
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace account_server
