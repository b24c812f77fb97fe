#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "RequestBody.h"
#include "TestServer.h"
#include "server/PasswordHasher.h"
#include "server/ResultCodes.h"

namespace server_test {
namespace {

using namespace account_server;

std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(StoredPasswords, TheDatabaseHoldsOnlyAHashThatVerifies) {
  TestServer server;
  const std::string first = "Correct-Horse-42";
  const std::string second = "Battery-Staple-77";
  server.registerPlayer("carol", first);
  ASSERT_EQ(server.code(resetPasswordBody("carol", first, second)), ec::kOk);
  server.code(loginBody("carol", first));
  server.code(loginBody("carol", second));

  // A second connection to the same file, as anyone reading the disk would see it.
  AccountDatabase reader(server.databaseFile());
  auto record = reader.findAccount("carol");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->passwordHash.rfind("$argon2id$", 0), 0u) << record->passwordHash;
  EXPECT_TRUE(PasswordHasher::verify(record->passwordHash, second));
  EXPECT_FALSE(PasswordHasher::verify(record->passwordHash, first));

  // Neither password is anywhere in the database's files, old or current.
  auto dir = server.databaseFile().parent_path();
  int filesRead = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().filename().string().rfind("accounts.sqlite", 0) != 0) continue;
    std::string bytes = fileBytes(entry.path());
    ++filesRead;
    EXPECT_EQ(bytes.find(first), std::string::npos) << entry.path();
    EXPECT_EQ(bytes.find(second), std::string::npos) << entry.path();
  }
  EXPECT_GE(filesRead, 1);

  // Nor in the log, which names no account either.
  for (const auto& line : server.logLines()) {
    EXPECT_EQ(line.find(first), std::string::npos) << line;
    EXPECT_EQ(line.find(second), std::string::npos) << line;
    EXPECT_EQ(line.find("carol"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace server_test
