/*
 * Builds the JSON bodies that the tests post, by streaming members through a RapidJSON writer into
 * a buffer. A RequestBody opens its object on construction, takes members in call order through
 * chained calls, and is used up by one of the two finishing calls. The free functions are such
 * chains for the known actions, while objectText writes a separate object whose text then travels
 * as a string value.
 */
#include "RequestBody.h"

namespace server_test {

namespace {

// The length is passed along because a string_view need not end in a zero byte.
void key(rapidjson::Writer<rapidjson::StringBuffer>& writer, std::string_view name) {
  writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
}

}  // namespace

// The writer keeps a reference to the buffer, so the buffer must be declared, and thus
// constructed, before it.
RequestBody::RequestBody(std::string_view action) : writer_(buffer_) {
  writer_.StartObject();
  text("action", action);
}

// Quotes and control characters are escaped. Neither repeated names nor a wrong order is
// prevented, which is what lets tests build faulty requests.
RequestBody& RequestBody::text(std::string_view name, std::string_view value) {
  key(writer_, name);
  writer_.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
  return *this;
}

// Takes 64 bits so that a test can also write numbers too large for an int.
RequestBody& RequestBody::integer(std::string_view name, std::int64_t value) {
  key(writer_, name);
  writer_.Int64(value);
  return *this;
}

std::string RequestBody::finish(std::int64_t time) {
  integer("time", time);
  return finishWithoutTime();
}

// Closes the only open object, after which the builder must take no more members.
std::string RequestBody::finishWithoutTime() {
  writer_.EndObject();
  return std::string(buffer_.GetString(), buffer_.GetSize());
}

std::string loginBody(std::string_view account, std::string_view password, std::int64_t time) {
  return RequestBody("login").text("account", account).text("password", password).finish(time);
}

// The language is the text 0 in quotes; the server refuses it as a number.
std::string registerBody(std::string_view account, std::string_view password, std::int64_t time) {
  return RequestBody("register")
      .text("account", account)
      .text("password", password)
      .text("language", "0")
      .finish(time);
}

std::string resetPasswordBody(std::string_view account, std::string_view password,
                              std::string_view newPassword, std::int64_t time) {
  return RequestBody("resetPassword")
      .text("account", account)
      .text("password", password)
      .text("newPassword", newPassword)
      .finish(time);
}

std::string retrievePasswordBody(std::string_view account, std::int64_t time) {
  return RequestBody("retrievePassword").text("account", account).text("language", "0").finish(time);
}

std::string deletePlayerBody(int playerId, std::int64_t time) {
  return RequestBody("deletePlayer").integer("playerid", playerId).finish(time);
}

// The order of the names matters, as the server answers in the order asked.
std::string downloadBody(int playerId) {
  return RequestBody("getPlayerGameData")
      .integer("playerid", playerId)
      .text("types", R"(["level","coin","GameBooster1","GameBooster2","GameBooster3"])")
      .finish();
}

// Encoded twice: objectText makes the object, then text escapes it as a string.
std::string uploadBody(int playerId, const account_server::ProgressValues& values) {
  return RequestBody("setPlayerGameData")
      .integer("playerid", playerId)
      .text("values", objectText(values))
      .finish();
}

// Needs a writer of its own, as the outer request is still open in another one. An empty list
// gives {}.
std::string objectText(const account_server::ProgressValues& values) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  for (const auto& [name, value] : values) {
    key(writer, name);
    writer.Int(value);
  }
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace server_test
