/*
 * Keeps accounts and per-player progress in SQLite behind a single connection. Each public call
 * takes the mutex, prepares its own statement and reads the outcome from the rows returned or from
 * the connection's change counter. That counter and the last inserted id belong to the connection,
 * so they must be read before the lock is released. Only storeProgress() needs an explicit
 * transaction, since it alone writes with several statements.
 */
#include "server/AccountDatabase.h"

#include <limits>

#include <sqlite3.h>

#include "server/SqliteStatement.h"

namespace account_server {

namespace {

// AUTOINCREMENT is what keeps a deleted player's id from being reused. The key on (playerid, name)
// allows one row per value and is the conflict target of the upsert in storeProgress().
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  playerid INTEGER PRIMARY KEY AUTOINCREMENT,
  account TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS progress (
  playerid INTEGER NOT NULL REFERENCES accounts(playerid) ON DELETE CASCADE,
  name TEXT NOT NULL,
  value INTEGER NOT NULL,
  PRIMARY KEY (playerid, name)
) WITHOUT ROWID;
)sql";

// Rolls back unless committed, so that a failure half-way leaves nothing behind.
class Transaction {
 public:
  // IMMEDIATE takes the write lock at the start, so no other connection can change the data
  // between the checks and the writes that follow.
  explicit Transaction(sqlite3* db) : db_(db) { executeSql(db_, "BEGIN IMMEDIATE"); }
  ~Transaction() {
    // Plain sqlite3_exec reports failure by its return code, which is ignored here, so nothing is
    // thrown from the destructor.
    if (!committed_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void commit() {
    executeSql(db_, "COMMIT");
    // Set only after COMMIT has succeeded; if it throws, the destructor still rolls back.
    committed_ = true;
  }

 private:
  sqlite3* db_;
  bool committed_ = false;
};

}  // namespace

AccountDatabase::AccountDatabase(const std::filesystem::path& file) {
  int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually returns a handle even when opening fails. The message belongs to that handle,
    // so it is copied before the close.
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    throw DatabaseError("cannot open " + file.string() + ": " + message);
  }
  try {
    sqlite3_busy_timeout(db_, 5000);
    // SQLite applies foreign keys per connection; without this the ON DELETE CASCADE in the schema
    // would do nothing.
    executeSql(db_, "PRAGMA foreign_keys = ON");
    // A deleted account or a replaced hash is overwritten on disk, not left in free pages.
    executeSql(db_, "PRAGMA secure_delete = ON");
    executeSql(db_, kSchema);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the connection is
    // closed here.
    sqlite3_close(db_);
    throw;
  }
}

AccountDatabase::~AccountDatabase() { sqlite3_close(db_); }

std::optional<int> AccountDatabase::createAccount(std::string_view account,
                                                  std::string_view passwordHash) {
  std::lock_guard lock(mutex_);
  SqliteStatement insert(db_,
                         "INSERT INTO accounts (account, password_hash) VALUES (?1, ?2) "
                         "ON CONFLICT (account) DO NOTHING");
  insert.bind(1, account).bind(2, passwordHash).run();
  // A taken name changes no row. This check comes before the id is read, because an ignored insert
  // leaves the previous insert's id in place.
  if (sqlite3_changes(db_) == 0) return std::nullopt;
  sqlite3_int64 id = sqlite3_last_insert_rowid(db_);
  // The game carries player ids as 32-bit integers.
  if (id > std::numeric_limits<int>::max()) throw DatabaseError("player ids exhausted");
  return static_cast<int>(id);
}

std::optional<AccountRecord> AccountDatabase::findAccount(std::string_view account) {
  std::lock_guard lock(mutex_);
  SqliteStatement select(db_, "SELECT playerid, password_hash FROM accounts WHERE account = ?1");
  select.bind(1, account);
  if (!select.step()) return std::nullopt;
  return AccountRecord{static_cast<int>(select.columnInt(0)), select.columnText(1)};
}

// Comparison and write are one statement, so nothing can slip in between. False means either that
// the player is gone or that the hash is no longer the expected one.
bool AccountDatabase::replacePasswordHash(int playerId, std::string_view expectedHash,
                                          std::string_view newHash) {
  std::lock_guard lock(mutex_);
  SqliteStatement update(db_,
                         "UPDATE accounts SET password_hash = ?1 "
                         "WHERE playerid = ?2 AND password_hash = ?3");
  update.bind(1, newHash).bind(2, std::int64_t{playerId}).bind(3, expectedHash).run();
  return sqlite3_changes(db_) > 0;
}

bool AccountDatabase::deletePlayer(int playerId) {
  std::lock_guard lock(mutex_);
  SqliteStatement remove(db_, "DELETE FROM accounts WHERE playerid = ?1");
  remove.bind(1, std::int64_t{playerId}).run();
  // Counts the account row only; SQLite leaves rows removed by the cascade out of this number.
  return sqlite3_changes(db_) > 0;
}

// The caller must already hold mutex_; it is not recursive, so locking it again here would hang.
bool AccountDatabase::playerExists(int playerId) {
  SqliteStatement select(db_, "SELECT 1 FROM accounts WHERE playerid = ?1");
  select.bind(1, std::int64_t{playerId});
  return select.step();
}

bool AccountDatabase::storeProgress(int playerId, const ProgressValues& values) {
  std::lock_guard lock(mutex_);
  Transaction transaction(db_);
  if (!playerExists(playerId)) return false;
  SqliteStatement upsert(db_,
                         "INSERT INTO progress (playerid, name, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT (playerid, name) DO UPDATE SET value = excluded.value");
  for (const auto& [name, value] : values) {
    upsert.bind(1, std::int64_t{playerId}).bind(2, name).bind(3, std::int64_t{value}).run();
    // A statement that has run must be reset before it takes new bindings. If a name occurs twice
    // in values, the later value wins.
    upsert.reset();
  }
  transaction.commit();
  return true;
}

std::optional<ProgressValues> AccountDatabase::loadProgress(int playerId,
                                                            const std::vector<std::string>& names) {
  std::lock_guard lock(mutex_);
  if (!playerExists(playerId)) return std::nullopt;
  SqliteStatement select(db_, "SELECT value FROM progress WHERE playerid = ?1 AND name = ?2");
  ProgressValues values;
  for (const auto& name : names) {
    select.bind(1, std::int64_t{playerId}).bind(2, name);
    if (select.step()) values.emplace_back(name, static_cast<int>(select.columnInt(0)));
    // Needed after a hit as well as a miss, since a statement still standing on a row refuses new
    // bindings.
    select.reset();
  }
  return values;
}

}  // namespace account_server
