// The account server's handling of what a client sends: the bytes read as an
// HTTP request (split where the first byte says, as if in two reads), and each
// body that comes out, and the input itself, taken by the protocol on an
// in-memory database. Every answer must be a JSON object with a known code.
#include <cstdlib>

#include <rapidjson/document.h>

#include "FuzzWorld.h"
#include "server/AccountDatabase.h"
#include "server/AccountService.h"
#include "server/HttpRequestReader.h"

namespace {

using namespace account_server;

AccountService& service() {
  static AccountDatabase database(":memory:");
  static AccountService accounts(database, PasswordHasher(HashLimits::minimal()));
  return accounts;
}

void answer(std::string_view body) {
  Outcome outcome = service().handle(body);
  rapidjson::Document reply;
  reply.Parse(outcome.replyText.c_str());
  if (reply.HasParseError() || !reply.IsObject() || !reply.HasMember("ec") || !reply["ec"].IsInt()) std::abort();
  if (outcome.ec < -7 || outcome.ec > 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes = fuzz::text(data, size);
  HttpRequestReader reader(8 * 1024, 64 * 1024);
  std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
  std::string input(bytes.substr(0, split));
  reader.read(input);
  input += bytes.substr(split);
  while (reader.read(input) == HttpRequestReader::State::Done) {
    answer(reader.body());
    if (input.empty()) break;
    reader.reset();
  }
  answer(bytes);
  return 0;
}
