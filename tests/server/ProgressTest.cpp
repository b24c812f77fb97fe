/*
 * Checks how progress values are stored and read back, by uploading and downloading through a live
 * TestServer. Both requests carry their payload as JSON text inside a string, so small helpers
 * wrap any text, good or bad, in an otherwise correct request. Another helper turns a download
 * reply into an ordered list, and the tests compare that list whole. Together they cover
 * replacement, selection and order, separation between players, deletion, and refusal without
 * partial storage.
 */
#include <gtest/gtest.h>

#include "RequestBody.h"
#include "TestServer.h"
#include "server/ResultCodes.h"

namespace server_test {
namespace {

using namespace account_server;

// The "values" object of a download reply, member by member in its order.
ProgressValues downloaded(const TestServer& server, const std::string& body) {
  // EXPECT is used here because the ASSERT macros only work in functions that return void.
  auto reply = server.post(body);
  EXPECT_EQ(code(reply), ec::kOk);
  ProgressValues values;
  // RapidJSON must not be asked for a member that is absent, hence the test first. The added
  // failure matters to callers that expect an empty list: without it they would take a reply
  // lacking the object for a correct one.
  if (!reply.IsObject() || !reply.HasMember("values") || !reply["values"].IsObject()) {
    ADD_FAILURE() << "no \"values\" object in the reply";
    return values;
  }
  // Appending keeps the order of the reply, so comparing the result also checks the order of the
  // members.
  for (const auto& member : reply["values"].GetObject()) {
    EXPECT_TRUE(member.value.IsInt()) << member.name.GetString();
    // A value that is no int has already failed the line above; 0 merely fills its place, since
    // GetInt may not be called on it.
    values.emplace_back(member.name.GetString(), member.value.IsInt() ? member.value.GetInt() : 0);
  }
  return values;
}

// The text goes in as a JSON string and is not checked here, so a test can pass something that is
// no array at all.
std::string downloadOf(int playerId, const std::string& typesText) {
  return RequestBody("getPlayerGameData")
      .integer("playerid", playerId)
      .text("types", typesText)
      .finish();
}

// The writer escapes the text: {"coin":50} travels as "{\"coin\":50}", a string holding JSON, not
// a nested object.
std::string uploadOf(int playerId, const std::string& valuesText) {
  return RequestBody("setPlayerGameData")
      .integer("playerid", playerId)
      .text("values", valuesText)
      .finish();
}

TEST(Progress, AnUploadComesBackAsTheObjectTheGameReads) {
  TestServer server;
  int id = server.registerPlayer("ann", "secret1");
  // GameBooster2 is 0 on purpose: a zero that was uploaded must come back, unlike a value that was
  // never sent.
  const ProgressValues device{
      {"level", 13}, {"coin", 500}, {"GameBooster1", 3}, {"GameBooster2", 0}, {"GameBooster3", 7}};

  auto reply = server.post(uploadBody(id, device));
  EXPECT_EQ(code(reply), ec::kOk);
  EXPECT_EQ(reply.MemberCount(), 1u);

  EXPECT_EQ(downloaded(server, downloadBody(id)), device);
  // A later upload replaces what it carries, higher or lower.
  const ProgressValues later{
      {"level", 9}, {"coin", 20}, {"GameBooster1", 0}, {"GameBooster2", 4}, {"GameBooster3", 1}};
  EXPECT_EQ(server.code(uploadBody(id, later)), ec::kOk);
  EXPECT_EQ(downloaded(server, downloadBody(id)), later);
}

TEST(Progress, ADownloadAnswersOnlyTheValuesHeld) {
  TestServer server;
  int id = server.registerPlayer("ann", "secret1");
  // The second player never uploads, so whatever showed up for bob at the end would have come from
  // ann.
  int other = server.registerPlayer("bob", "secret2");

  // Nothing uploaded yet: an empty object, not zeros that would wipe the
  // device's boosters.
  EXPECT_EQ(downloaded(server, downloadBody(id)), ProgressValues{});

  EXPECT_EQ(server.code(uploadOf(id, R"({"coin":50})")), ec::kOk);
  EXPECT_EQ(downloaded(server, downloadBody(id)), (ProgressValues{{"coin", 50}}));
  // Level is new and coin goes from 50 to 60, so one upload both adds and replaces. The reply puts
  // level first because downloadBody asks for it first.
  EXPECT_EQ(server.code(uploadOf(id, R"({"level":4,"coin":60})")), ec::kOk);
  EXPECT_EQ(downloaded(server, downloadBody(id)), (ProgressValues{{"level", 4}, {"coin", 60}}));

  // Only the names asked for, in the order asked.
  EXPECT_EQ(downloaded(server, downloadOf(id, R"(["coin","level","coin"])")),
            (ProgressValues{{"coin", 60}, {"level", 4}}));
  // An empty list of names is a valid question with an empty answer, not a malformed request.
  EXPECT_EQ(downloaded(server, downloadOf(id, "[]")), ProgressValues{});
  // Each player's values are their own.
  EXPECT_EQ(downloaded(server, downloadBody(other)), ProgressValues{});
}

TEST(Progress, NoPlayerNoProgress) {
  TestServer server;
  int id = server.registerPlayer("ann", "secret1");
  EXPECT_EQ(server.code(uploadOf(id, R"({"level":30})")), ec::kOk);

  // Zero, a negative number and the number after the only player's: none of them belongs to
  // anyone.
  for (int missing : {0, -1, id + 1}) {
    EXPECT_EQ(server.code(uploadOf(missing, R"({"level":30})")), ec::kUnknownAccount) << missing;
    EXPECT_EQ(server.code(downloadBody(missing)), ec::kUnknownAccount) << missing;
  }

  ASSERT_EQ(server.code(deletePlayerBody(id)), ec::kOk);
  EXPECT_EQ(server.code(downloadBody(id)), ec::kUnknownAccount);
  EXPECT_EQ(server.code(uploadOf(id, R"({"level":30})")), ec::kUnknownAccount);
  // The name is the same but the player is new, so the level of 30 stored before the deletion must
  // not reappear, whatever number the account gets.
  int again = server.registerPlayer("ann", "secret1");
  EXPECT_EQ(downloaded(server, downloadBody(again)), ProgressValues{}) << "nothing inherited";
}

TEST(Progress, TextsThatAreNotProgressAreRefusedWhole) {
  TestServer server;
  int id = server.registerPlayer("ann", "secret1");
  // Known values to compare with afterwards; if they were not stored, the final check would say
  // nothing about the refusals.
  ASSERT_EQ(server.code(uploadOf(id, R"({"level":5,"coin":10})")), ec::kOk);

  // Several texts begin with something acceptable, so storing members while reading would be
  // noticed: the one with gold would leave coin at 99. 4294967296 is 2 to the power of 32 and
  // would become 0 if cut to 32 bits. A repeated member is refused here, although a repeated name
  // in a list of types is allowed.
  const char* badValues[] = {
      "",
      "not json",
      "[5,10]",
      R"("level")",
      R"({"level":"6"})",
      R"({"level":6.0})",
      R"({"level":4294967296})",
      R"({"level":null})",
      R"({"coin":99,"gold":1})",
      R"({"level":6,"level":7})",
      R"({"level":6} {})",
      R"({"level":6)",
  };
  for (const char* text : badValues) {
    EXPECT_EQ(server.code(uploadOf(id, text)), ec::kMalformedRequest) << text;
  }
  // No part of a refused upload was kept.
  EXPECT_EQ(downloaded(server, downloadBody(id)), (ProgressValues{{"level", 5}, {"coin", 10}}));

  // The second text is the bare word level without quotes, which is not JSON. The last one is a
  // good list followed by another.
  const char* badTypes[] = {"", "level", R"({"level":1})", "[1]", R"(["gold"])", R"(["level",null])",
                            R"(["level"] [])"};
  for (const char* text : badTypes) {
    EXPECT_EQ(server.code(downloadOf(id, text)), ec::kMalformedRequest) << text;
  }
}

}  // namespace
}  // namespace server_test
