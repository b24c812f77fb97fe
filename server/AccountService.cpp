#include "server/AccountService.h"

#include <exception>
#include <vector>

#include "server/ResultCodes.h"

namespace account_server {

namespace {

using Handler = Reply (AccountService::*)(const Request&);

struct Action {
  std::string_view name;
  std::vector<MemberRule> members;
  Handler handler;
};

constexpr MemberRule kAction{"action", MemberType::String};
constexpr MemberRule kTime{"time", MemberType::Integer};
constexpr MemberRule kAccount{"account", MemberType::String};
constexpr MemberRule kPassword{"password", MemberType::String};
constexpr MemberRule kLanguage{"language", MemberType::String};
constexpr MemberRule kPlayerId{"playerid", MemberType::Integer};

const std::vector<Action>& actions() {
  static const std::vector<Action> table{
      {"login", {kAction, kAccount, kPassword, kTime}, &AccountService::login},
      {"register", {kAction, kAccount, kPassword, kLanguage, kTime}, &AccountService::registerAccount},
      {"resetPassword",
       {kAction, kAccount, kPassword, {"newPassword", MemberType::String}, kTime},
       &AccountService::resetPassword},
      {"retrievePassword", {kAction, kAccount, kLanguage, kTime}, &AccountService::retrievePassword},
      {"deletePlayer", {kAction, kPlayerId, kTime}, &AccountService::deletePlayer},
      {"getPlayerGameData",
       {kAction, kPlayerId, {"types", MemberType::String}, kTime},
       &AccountService::getPlayerGameData},
      {"setPlayerGameData",
       {kAction, kPlayerId, {"values", MemberType::String}, kTime},
       &AccountService::setPlayerGameData},
  };
  return table;
}

const Action* findAction(std::string_view name) {
  for (const auto& action : actions()) {
    if (action.name == name) return &action;
  }
  return nullptr;
}

Reply failure(int code) {
  Reply reply;
  reply.ec = code;
  return reply;
}

std::string playerNote(int playerId) { return "player " + std::to_string(playerId); }

Reply success(std::string logNote) {
  Reply reply;
  reply.logNote = std::move(logNote);
  return reply;
}

// Login and registration answer the account's player id.
Reply signedIn(int playerId) {
  Reply reply = success(playerNote(playerId));
  reply.playerId = playerId;
  return reply;
}

// An account name is what the game's text box held: some text, and never a
// zero byte, which no box can produce and which SQL text does not keep whole.
bool isUsableAccountName(std::string_view account) {
  return !account.empty() && account.find('\0') == std::string_view::npos;
}

}  // namespace

AccountService::AccountService(AccountDatabase& database, PasswordHasher hasher)
    : database_(database), hasher_(hasher) {}

Outcome AccountService::handle(std::string_view body) {
  Outcome outcome;
  outcome.action = std::string(kNoAction);
  Reply reply = dispatch(body, outcome.action);
  outcome.replyText = replyText(reply);
  outcome.ec = reply.ec;
  outcome.logNote = std::move(reply.logNote);
  return outcome;
}

Reply AccountService::dispatch(std::string_view body, std::string& actionName) {
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseValidateEncodingFlag>(body.data(), body.size());
  if (doc.HasParseError() || !doc.IsObject()) return failure(ec::kMalformedRequest);
  auto actionMember = doc.FindMember("action");
  if (actionMember == doc.MemberEnd() || !actionMember->value.IsString()) {
    return failure(ec::kMalformedRequest);
  }
  const auto& value = actionMember->value;
  const Action* action = findAction({value.GetString(), value.GetStringLength()});
  if (!action) {
    actionName = std::string(kUnknownAction);
    return failure(ec::kUnknownAction);
  }
  actionName = std::string(action->name);
  if (!hasShape(doc, action->members)) return failure(ec::kMalformedRequest);
  try {
    return (this->*action->handler)(Request(doc));
  } catch (const std::exception& error) {
    Reply reply = failure(ec::kServerFault);
    reply.logNote = error.what();
    return reply;
  }
}

Reply AccountService::login(const Request& request) {
  std::string_view account = request.text("account");
  if (!isUsableAccountName(account)) return failure(ec::kMalformedRequest);
  auto record = database_.findAccount(account);
  if (!record) return failure(ec::kUnknownAccount);
  if (!PasswordHasher::verify(record->passwordHash, request.text("password"))) {
    return failure(ec::kWrongPassword);
  }
  return signedIn(record->playerId);
}

Reply AccountService::registerAccount(const Request& request) {
  std::string_view account = request.text("account");
  std::string_view password = request.text("password");
  if (!isUsableAccountName(account) || password.empty()) return failure(ec::kMalformedRequest);
  // Hashing is slow by design: do it before taking the database lock.
  auto playerId = database_.createAccount(account, hasher_.hash(password));
  if (!playerId) return failure(ec::kAccountTaken);
  return signedIn(*playerId);
}

Reply AccountService::resetPassword(const Request& request) {
  std::string_view account = request.text("account");
  std::string_view newPassword = request.text("newPassword");
  if (!isUsableAccountName(account) || newPassword.empty()) return failure(ec::kMalformedRequest);
  auto record = database_.findAccount(account);
  if (!record) return failure(ec::kUnknownAccount);
  if (!PasswordHasher::verify(record->passwordHash, request.text("password"))) {
    return failure(ec::kWrongPassword);
  }
  if (!database_.replacePasswordHash(record->playerId, record->passwordHash,
                                     hasher_.hash(newPassword))) {
    // Changed or deleted by another request since it was read: the password
    // given is no longer the current one.
    return failure(database_.findAccount(account) ? ec::kWrongPassword : ec::kUnknownAccount);
  }
  return success(playerNote(record->playerId));
}

Reply AccountService::retrievePassword(const Request& request) {
  std::string_view account = request.text("account");
  if (!isUsableAccountName(account)) return failure(ec::kMalformedRequest);
  auto record = database_.findAccount(account);
  if (!record) return failure(ec::kUnknownAccount);
  // A real service would now send the owner a way to set a new password. This
  // one has nowhere to send it, so it only notes the request; the password
  // itself is not known to it in any form it could give out.
  return success("password reset requested for " + playerNote(record->playerId));
}

Reply AccountService::deletePlayer(const Request& request) {
  int playerId = request.integer("playerid");
  if (!database_.deletePlayer(playerId)) return failure(ec::kUnknownAccount);
  return success(playerNote(playerId));
}

Reply AccountService::getPlayerGameData(const Request& request) {
  auto names = parseProgressTypes(request.text("types"));
  if (!names) return failure(ec::kMalformedRequest);
  int playerId = request.integer("playerid");
  auto values = database_.loadProgress(playerId, *names);
  if (!values) return failure(ec::kUnknownAccount);
  Reply reply = success(playerNote(playerId));
  reply.values = std::move(values);
  return reply;
}

Reply AccountService::setPlayerGameData(const Request& request) {
  auto values = parseProgressValues(request.text("values"));
  if (!values) return failure(ec::kMalformedRequest);
  int playerId = request.integer("playerid");
  if (!database_.storeProgress(playerId, *values)) return failure(ec::kUnknownAccount);
  return success(playerNote(playerId));
}

}  // namespace account_server
