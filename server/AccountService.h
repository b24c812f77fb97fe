#pragma once

#include <string>
#include <string_view>

#include "server/AccountDatabase.h"
#include "server/PasswordHasher.h"
#include "server/Reply.h"
#include "server/Request.h"

namespace account_server {

// What handling one request body gave: the reply text, and what the log line
// may say about it.
struct Outcome {
  std::string replyText;
  // A known action's name, or a placeholder; never text taken from the body as it stands.
  std::string action;
  int ec = 0;
  std::string logNote;
};

// The account protocol: one JSON object per request, dispatched by "action".
// Safe to call from several threads at once.
class AccountService {
 public:
  AccountService(AccountDatabase& database, PasswordHasher hasher);

  Outcome handle(std::string_view body);

  Reply login(const Request& request);
  Reply registerAccount(const Request& request);
  Reply resetPassword(const Request& request);
  Reply retrievePassword(const Request& request);
  Reply deletePlayer(const Request& request);
  Reply getPlayerGameData(const Request& request);
  Reply setPlayerGameData(const Request& request);

 private:
  // Sets actionName once the action is known.
  Reply dispatch(std::string_view body, std::string& actionName);

  AccountDatabase& database_;
  PasswordHasher hasher_;
};

// The names the log uses for requests whose action cannot be named.
inline constexpr std::string_view kNoAction = "?";
inline constexpr std::string_view kUnknownAction = "unknown";

}  // namespace account_server
