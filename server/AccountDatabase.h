#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/ProgressText.h"

struct sqlite3;

namespace account_server {

struct AccountRecord {
  int playerId = 0;
  std::string passwordHash;
};

// The accounts (name, password hash, player id) and each player's progress
// values, in one SQLite file. Safe to use from several threads: one connection,
// one lock, each call one short critical section. Throws DatabaseError when
// SQLite fails.
class AccountDatabase {
 public:
  explicit AccountDatabase(const std::filesystem::path& file);
  ~AccountDatabase();
  AccountDatabase(const AccountDatabase&) = delete;
  AccountDatabase& operator=(const AccountDatabase&) = delete;

  // The new account's player id, or nothing when the name is taken. Ids start
  // at 1 and are never handed out again, even after a deletion.
  std::optional<int> createAccount(std::string_view account, std::string_view passwordHash);
  std::optional<AccountRecord> findAccount(std::string_view account);
  // Replaces the hash only while it is still expectedHash, so that a password
  // changed meanwhile by another request is not overwritten unseen.
  bool replacePasswordHash(int playerId, std::string_view expectedHash, std::string_view newHash);
  // Removes the account and its progress; false when there was no such player.
  bool deletePlayer(int playerId);

  // Stores the given values over those held; false when there is no such player.
  bool storeProgress(int playerId, const ProgressValues& values);
  // The held values among the given names, in that order; nothing when there
  // is no such player. A name never stored is left out, not reported as 0.
  std::optional<ProgressValues> loadProgress(int playerId, const std::vector<std::string>& names);

 private:
  bool playerExists(int playerId);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace account_server
