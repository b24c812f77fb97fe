#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "server/ProgressText.h"

namespace server_test {

// The "time" of a request when a test does not care (the server ignores it).
inline constexpr std::int64_t kRequestTime = 1700000000;

// Writes a request object member by member, as the game does: "action" first,
// then the action's members, then "time" when finished.
class RequestBody {
 public:
  explicit RequestBody(std::string_view action);
  RequestBody& text(std::string_view name, std::string_view value);
  RequestBody& integer(std::string_view name, std::int64_t value);
  // Appends "time" and closes the object.
  std::string finish(std::int64_t time = kRequestTime);
  // Closes the object without "time".
  std::string finishWithoutTime();

 private:
  rapidjson::StringBuffer buffer_;
  rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

// The requests exactly as the game's account popups and progress sync write them.
std::string loginBody(std::string_view account, std::string_view password,
                      std::int64_t time = kRequestTime);
std::string registerBody(std::string_view account, std::string_view password,
                         std::int64_t time = kRequestTime);
std::string resetPasswordBody(std::string_view account, std::string_view password,
                              std::string_view newPassword, std::int64_t time = kRequestTime);
std::string retrievePasswordBody(std::string_view account, std::int64_t time = kRequestTime);
std::string deletePlayerBody(int playerId, std::int64_t time = kRequestTime);
// "types" carries the five progress names as the text of a JSON array.
std::string downloadBody(int playerId);
// "values" carries the progress as the text of a JSON object.
std::string uploadBody(int playerId, const account_server::ProgressValues& values);

// The JSON text of an object of integers, members in the given order.
std::string objectText(const account_server::ProgressValues& values);

}  // namespace server_test
