/*
 * Two maps sit over one SQLite table: flushed_ mirrors the rows on disk, and held_ carries
 * uncommitted writes, with clearHeld_ hiding flushed_ while a clear is pending. Reads look in
 * held_ first and then in flushed_. flush() sends held writes through commitHeld() and merges them
 * into flushed_ only after the commit succeeded. open() tries openDatabase() once, and again after
 * moving a damaged file aside; if that fails too, db_ stays null and the same maps work without a
 * file.
 */
#include "engine/platform/KeyValueStore.h"

#include <sqlite3.h>

#include <climits>
#include <string>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "store";

// Owns one prepared statement.
class Statement {
 public:
  // When preparing fails, SQLite leaves the pointer null and sqlite3_finalize accepts null, so the
  // destructor needs no check.
  Statement(sqlite3* db, const char* sql) { result_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return result_ == SQLITE_OK; }
  int result() const { return result_; }
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
  int result_;
};

// Codes that mean the file is not a store we can read, as opposed to a file
// we cannot reach right now.
bool meansDamaged(int code) {
  // Extended codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff = 11,
  // SQLITE_CORRUPT. SQLITE_ERROR counts as damage because a valid database whose kv table lacks
  // our columns fails with it.
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

// Moves `from` to `to` when it exists; the journal files go with the database
// so that a stale journal is never played back into a new file.
void moveIfPresent(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  if (std::filesystem::exists(from, error)) std::filesystem::rename(from, to, error);
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory() { return std::unique_ptr<KeyValueStore>(new KeyValueStore); }

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& file) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore);
  store->file_ = file;
  std::error_code error;
  // A failure here is not reported; it shows up when SQLite cannot open the file.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);

  OpenResult result = store->openDatabase();
  if (result == OpenResult::Damaged) {
    // The connection has to be closed before its file is renamed. loadAll() may have read some
    // rows before it failed, and those must not survive into the empty store.
    store->closeDatabase();
    store->flushed_.clear();
    std::string stamp = std::to_string(unixTime());
    std::filesystem::path aside = file.string() + ".damaged-" + stamp;
    // Keeps an earlier damaged file from being overwritten: with stamp 100 the names tried are
    // ".damaged-100", ".damaged-100-1", ".damaged-100-2".
    for (int n = 1; std::filesystem::exists(aside, error); ++n)
      aside = file.string() + ".damaged-" + stamp + "-" + std::to_string(n);
    std::filesystem::rename(file, aside, error);
    if (error) {
      logf(LogLevel::Error, kTag, "store file %s is damaged and cannot be moved aside (%s); keeping values in memory",
           file.c_str(), error.message().c_str());
      store->file_.clear();
      return store;
    }
    // The suffix goes after the complete new name, since SQLite finds these files by the
    // database's name plus suffix.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
      moveIfPresent(file.string() + suffix, aside.string() + suffix);
    store->movedAside_ = aside;
    logf(LogLevel::Warning, kTag, "store file %s is damaged; moved it to %s and started empty", file.c_str(),
         aside.c_str());
    result = store->openDatabase();
  }
  // A second Damaged result lands here as well, so the move is tried only once.
  if (result != OpenResult::Opened) {
    logf(LogLevel::Error, kTag, "cannot open store file %s; keeping values in memory", file.c_str());
    store->closeDatabase();
    store->flushed_.clear();
    store->file_.clear();
  }
  return store;
}

KeyValueStore::~KeyValueStore() { closeDatabase(); }

KeyValueStore::OpenResult KeyValueStore::openDatabase() {
  int code = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return meansDamaged(code) ? OpenResult::Damaged : OpenResult::Unavailable;
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);

  // Durable commits: with a write-ahead log and FULL sync the log is on disk
  // before COMMIT returns (one sync a commit, which the game makes often).
  // Where the log cannot be used, a rollback journal with EXTRA sync puts the
  // data and the journal's removal, which is the commit, on disk instead.
  std::string journal;
  {
    Statement mode(db_, "PRAGMA journal_mode=WAL");
    int step = mode.ok() ? sqlite3_step(mode.get()) : mode.result();
    if (step != SQLITE_ROW) return meansDamaged(step) ? OpenResult::Damaged : OpenResult::Unavailable;
    if (const unsigned char* text = sqlite3_column_text(mode.get(), 0)) journal = reinterpret_cast<const char*>(text);
  }
  if (!execute(journal == "wal" ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=EXTRA"))
    return meansDamaged(sqlite3_errcode(db_)) ? OpenResult::Damaged : OpenResult::Unavailable;

  {
    // A sound file gives the single row "ok"; otherwise the rows describe problems, so the first
    // row decides.
    Statement check(db_, "PRAGMA integrity_check");
    if (!check.ok()) return meansDamaged(check.result()) ? OpenResult::Damaged : OpenResult::Unavailable;
    int step = sqlite3_step(check.get());
    if (step != SQLITE_ROW) return meansDamaged(step) ? OpenResult::Damaged : OpenResult::Unavailable;
    const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
    if (!verdict || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") return OpenResult::Damaged;
  }
  // An existing kv table of another shape passes this statement and is caught by the SELECT in
  // loadAll().
  if (!execute("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID"))
    return meansDamaged(sqlite3_errcode(db_)) ? OpenResult::Damaged : OpenResult::Unavailable;
  if (!loadAll()) return meansDamaged(sqlite3_errcode(db_)) ? OpenResult::Damaged : OpenResult::Unavailable;
  return OpenResult::Opened;
}

bool KeyValueStore::loadAll() {
  flushed_.clear();
  Statement select(db_, "SELECT key, value FROM kv");
  if (!select.ok()) return false;
  int skipped = 0;
  int step;
  while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
    const unsigned char* key = sqlite3_column_text(select.get(), 0);
    sqlite3_int64 value = sqlite3_column_int64(select.get(), 1);
    // A value that is text, or outside int such as 3000000000, reads as absent but stays in the
    // file until its key is set or the store is cleared.
    if (!key || sqlite3_column_type(select.get(), 1) != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
      ++skipped;
      continue;
    }
    flushed_.emplace(reinterpret_cast<const char*>(key), static_cast<int>(value));
  }
  if (skipped) logf(LogLevel::Warning, kTag, "ignored %d stored values that are not 32-bit integers", skipped);
  // The loop also ends on a read error; only SQLITE_DONE proves that the last row was reached.
  return step == SQLITE_DONE;
}

// A failed sqlite3_open_v2 can still leave a handle to release. sqlite3_close refuses while a
// statement is alive, so Statements are kept in scopes that end earlier.
void KeyValueStore::closeDatabase() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool KeyValueStore::execute(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int KeyValueStore::getInteger(std::string_view key, int defaultValue) const {
  if (auto found = held_.find(key); found != held_.end()) return found->second;
  // A pending clear makes the flushed values invisible even though the file still has them.
  if (clearHeld_) return defaultValue;
  if (auto found = flushed_.find(key); found != flushed_.end()) return found->second;
  return defaultValue;
}

bool KeyValueStore::contains(std::string_view key) const {
  return held_.find(key) != held_.end() || (!clearHeld_ && flushed_.find(key) != flushed_.end());
}

std::size_t KeyValueStore::size() const {
  if (clearHeld_) return held_.size();
  std::size_t count = flushed_.size();
  // A key in both maps counts once: flushed {a, b} with held {b, c} gives 2 + 1 = 3.
  for (const auto& [key, value] : held_) count += flushed_.find(key) == flushed_.end() ? 1 : 0;
  return count;
}

std::map<std::string, int> KeyValueStore::entries() const {
  std::map<std::string, int> all;
  if (!clearHeld_) all.insert(flushed_.begin(), flushed_.end());
  for (const auto& [key, value] : held_) all.insert_or_assign(key, value);
  return all;
}

void KeyValueStore::setInteger(std::string_view key, int value) {
  // Held keys are checked first. With 3 flushed and 5 held, setting 3 must replace the 5;
  // comparing with flushed_ first would return early and leave 5.
  if (auto found = held_.find(key); found != held_.end()) {
    found->second = value;
    return;
  }
  // Rewriting the value the file already holds needs no flush.
  if (!clearHeld_) {
    if (auto found = flushed_.find(key); found != flushed_.end() && found->second == value) return;
  }
  held_.emplace(std::string(key), value);
}

bool KeyValueStore::clearAll() {
  // Earlier held writes are void after a clear. If the flush fails, clearHeld_ stays set, so reads
  // see an empty store and a later flush retries the delete.
  held_.clear();
  clearHeld_ = true;
  return flush();
}

bool KeyValueStore::flush() {
  if (held_.empty() && !clearHeld_) return true;
  // Without a database the commit is skipped and the held values simply move into flushed_, so a
  // memory-only flush succeeds.
  if (db_ && !commitHeld()) {
    // The message is read before ROLLBACK, which would replace it.
    logf(LogLevel::Error, kTag, "flush failed (%s); the file keeps its last flushed values", sqlite3_errmsg(db_));
    // Autocommit is on when BEGIN failed or SQLite already rolled back by itself; there is then no
    // transaction to end.
    if (!sqlite3_get_autocommit(db_)) execute("ROLLBACK");
    return false;
  }
  // Same order as in commitHeld(): clear first, then apply the writes made after the clear.
  if (clearHeld_) flushed_.clear();
  for (auto& [key, value] : held_) flushed_.insert_or_assign(key, value);
  held_.clear();
  clearHeld_ = false;
  return true;
}

bool KeyValueStore::commitHeld() {
  // IMMEDIATE takes the write lock now, so waiting for another writer happens here and not halfway
  // through. Any false return below may leave the transaction open for flush() to roll back.
  if (!execute("BEGIN IMMEDIATE")) return false;
  if (clearHeld_ && !execute("DELETE FROM kv")) return false;
  {
    Statement insert(db_, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!insert.ok()) return false;
    for (const auto& [key, value] : held_) {
      // SQLITE_STATIC makes SQLite use the key's bytes in place; they belong to held_, which must
      // not change during this loop.
      sqlite3_bind_text(insert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int(insert.get(), 2, value);
      if (sqlite3_step(insert.get()) != SQLITE_DONE) return false;
      // A stepped statement must be reset before it can take new bindings for the next key.
      sqlite3_reset(insert.get());
    }
  }
  return execute("COMMIT");
}

namespace {

std::unique_ptr<KeyValueStore>& processStore() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}

}  // namespace

void openKeyValueStore(const std::filesystem::path& folder) {
  processStore().reset();  // one connection to the file at a time
  processStore() = KeyValueStore::open(folder / KeyValueStore::kFileName);
}

void closeKeyValueStore() { processStore().reset(); }

// The reference is good until the next openKeyValueStore() or closeKeyValueStore(), which destroy
// the store. Values put in the memory-only store are dropped then, not carried over into the file.
KeyValueStore& keyValueStore() {
  auto& store = processStore();
  if (!store) {
    log(LogLevel::Warning, kTag, "no store file opened; values are kept in memory only");
    store = KeyValueStore::inMemory();
  }
  return *store;
}

}  // namespace engine
