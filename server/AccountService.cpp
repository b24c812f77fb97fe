/*
 * Turns the JSON body of one request into an Outcome in two steps. prepare parses the body, looks
 * its action up in a static table and checks its members, without touching the database; a refusal
 * is stored in the PreparedRequest. finish then calls the handler stored there on the document
 * stored beside it, or answers with the refusal. Handlers return a Reply with a result code, and
 * outcomeOf renders that to text and carries the log note over. The handlers share database_ and
 * hasher_ and keep nothing between requests.
 */
#include "server/AccountService.h"

#include <exception>
#include <vector>

#include "server/ResultCodes.h"

namespace account_server {

namespace {

using Handler = Reply (AccountService::*)(const Request&);

// hashesPassword defaults to false, so a row that leaves it out counts as quick; a row whose
// handler hashes or verifies a password has to set it.
struct Action {
  std::string_view name;
  std::vector<MemberRule> members;
  Handler handler;
  bool hashesPassword = false;
};

constexpr MemberRule kAction{"action", MemberType::String};
constexpr MemberRule kTime{"time", MemberType::Integer};
constexpr MemberRule kAccount{"account", MemberType::String};
constexpr MemberRule kPassword{"password", MemberType::String};
constexpr MemberRule kLanguage{"language", MemberType::String};
constexpr MemberRule kPlayerId{"playerid", MemberType::Integer};

const std::vector<Action>& actions() {
  // Built on the first call and constant from then on, so the pointers findAction hands out stay
  // valid while requests are served. login counts as hashing because verifying a password repeats
  // the whole hash.
  static const std::vector<Action> table{
      {"login", {kAction, kAccount, kPassword, kTime}, &AccountService::login, true},
      {"register", {kAction, kAccount, kPassword, kLanguage, kTime}, &AccountService::registerAccount, true},
      {"resetPassword",
       {kAction, kAccount, kPassword, {"newPassword", MemberType::String}, kTime},
       &AccountService::resetPassword,
       true},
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

// Only a reference to the database is kept, so it must outlive the service.
AccountService::AccountService(AccountDatabase& database, PasswordHasher hasher)
    : database_(database), hasher_(hasher) {}

Outcome AccountService::handle(std::string_view body) { return finish(prepare(body)); }

PreparedRequest AccountService::prepare(std::string_view body) const {
  PreparedRequest prepared;
  prepared.action = std::string(kNoAction);
  // Moves prepared out, so a call must be the last use of it. A refused request leaves with
  // handler and document still null.
  auto refuse = [&prepared](int code) {
    prepared.refusal = failure(code);
    return std::move(prepared);
  };
  // Parsing copies the strings into the document, so body need not outlive this call.
  auto doc = std::make_shared<rapidjson::Document>();
  // Iterative: however deep a body nests, the parse keeps its stack on the heap.
  doc->Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag>(body.data(), body.size());
  if (doc->HasParseError() || !doc->IsObject()) return refuse(ec::kMalformedRequest);
  auto actionMember = doc->FindMember("action");
  if (actionMember == doc->MemberEnd() || !actionMember->value.IsString()) return refuse(ec::kMalformedRequest);
  const auto& value = actionMember->value;
  // The length goes along so that a zero byte inside the name counts: "login" followed by a zero
  // byte and "x" is compared as seven bytes and matches no row.
  const Action* action = findAction({value.GetString(), value.GetStringLength()});
  if (!action) {
    prepared.action = std::string(kUnknownAction);
    return refuse(ec::kUnknownAction);
  }
  // Set before the members are checked, so a known action with wrong members is still logged by
  // name.
  prepared.action = std::string(action->name);
  if (!hasShape(*doc, action->members)) return refuse(ec::kMalformedRequest);
  prepared.handler = action->handler;
  prepared.hashesPassword = action->hashesPassword;
  prepared.document = std::move(doc);
  return prepared;
}

namespace {

Outcome outcomeOf(const PreparedRequest& request, Reply reply) {
  Outcome outcome;
  outcome.action = request.action;
  outcome.replyText = replyText(reply);
  outcome.ec = reply.ec;
  outcome.logNote = std::move(reply.logNote);
  return outcome;
}

}  // namespace

Outcome AccountService::finish(const PreparedRequest& request) {
  // This test must come first: a refused request has a null handler and document.
  if (request.refusal) return outcomeOf(request, *request.refusal);
  try {
    // The handler may throw, for instance when hashing runs out of memory; the catch below turns
    // that into a server fault reply whose note holds the error's text.
    return outcomeOf(request, (this->*request.handler)(Request(*request.document)));
  } catch (const std::exception& error) {
    Reply reply = failure(ec::kServerFault);
    reply.logNote = error.what();
    return outcomeOf(request, std::move(reply));
  }
}

Outcome AccountService::busy(const PreparedRequest& request) {
  Reply reply = failure(ec::kBusy);
  reply.logNote = "no password thread free in time";
  return outcomeOf(request, std::move(reply));
}

Reply AccountService::login(const Request& request) {
  std::string_view account = request.text("account");
  if (!isUsableAccountName(account)) return failure(ec::kMalformedRequest);
  auto record = database_.findAccount(account);
  if (!record) return failure(ec::kUnknownAccount);
  // The slow step, reached only when the account exists; its cost is the one written in the stored
  // hash.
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
  // No lookup goes before createAccount: an empty result from it is what tells that the name is
  // taken.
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
  // The hash read above goes along as the expected one. If two resets both read hash A and the
  // first stores B, the second still expects A and is turned down instead of overwriting B. The
  // new hash is an argument, so it is worked out before the call begins.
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
  // The member is a string holding JSON of its own, such as ["level","coin"]. An empty array is
  // valid and gives an empty list, which differs from no list at all.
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
  // The text is parsed whole before anything is stored, so {"level":3,"gold":5} is refused for its
  // unknown name and level 3 is not saved either.
  if (!values) return failure(ec::kMalformedRequest);
  int playerId = request.integer("playerid");
  if (!database_.storeProgress(playerId, *values)) return failure(ec::kUnknownAccount);
  return success(playerNote(playerId));
}

}  // namespace account_server
