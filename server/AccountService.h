#pragma once

#include <memory>
#include <optional>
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

class AccountService;

// A request body read and checked but not yet carried out, so that a caller
// can tell the slow actions (those that hash a password) from the quick ones
// before it runs them.
struct PreparedRequest {
  std::string action;  // as Outcome::action
  // Set when the body was refused before it reached its action.
  std::optional<Reply> refusal;
  Reply (AccountService::*handler)(const Request&) = nullptr;
  bool hashesPassword = false;
  std::shared_ptr<rapidjson::Document> document;
};

// The account protocol: one JSON object per request, dispatched by "action".
// Safe to call from several threads at once.
class AccountService {
 public:
  AccountService(AccountDatabase& database, PasswordHasher hasher);

  // prepare, then finish.
  Outcome handle(std::string_view body);
  PreparedRequest prepare(std::string_view body) const;
  Outcome finish(const PreparedRequest& request);
  // The answer to a request that would wait too long for a password hash.
  static Outcome busy(const PreparedRequest& request);

  Reply login(const Request& request);
  Reply registerAccount(const Request& request);
  Reply resetPassword(const Request& request);
  Reply retrievePassword(const Request& request);
  Reply deletePlayer(const Request& request);
  Reply getPlayerGameData(const Request& request);
  Reply setPlayerGameData(const Request& request);

 private:
  AccountDatabase& database_;
  PasswordHasher hasher_;
};

// The names the log uses for requests whose action cannot be named.
inline constexpr std::string_view kNoAction = "?";
inline constexpr std::string_view kUnknownAction = "unknown";

}  // namespace account_server
