#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Names.h"

struct sqlite3;

namespace engine {

// Integers by key, kept in one SQLite file.
//
// Every stored value is read into memory when the store opens, so reads never
// touch the file (the level map reads thousands of star keys when it builds).
// A write is held in memory, visible to reads at once, until flush() commits
// all held writes in one durable transaction. Nothing is flushed implicitly:
// a write that is never flushed is lost when the process ends.
//
// Opening never fails. A missing file starts empty. A file that is not a
// database, or fails the integrity check, is renamed aside (kept, one log
// line) and the store starts empty. A file that cannot be opened at all
// leaves the store working in memory only. A flush that fails (full disk, an
// I/O error) leaves the file at its last flushed state, logs, and keeps the
// held writes so that a later flush can try again.
//
// Used from the game thread only.
class KeyValueStore {
 public:
  static constexpr const char* kFileName = "keyvalue.sqlite";

  // Opens the store file `file`, creating its folder when missing.
  static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& file);
  // A store that keeps everything in memory and never writes a file.
  static std::unique_ptr<KeyValueStore> inMemory();

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int getInteger(std::string_view key, int defaultValue) const;
  bool contains(std::string_view key) const;
  // Held in memory until the next flush.
  void setInteger(std::string_view key, int value);
  // Commits every held write in one transaction that is on disk when this
  // returns true. Returns true at once when nothing is held.
  bool flush();
  // Forgets every key, held or flushed, and commits that at once.
  bool clearAll();

  bool hasHeldWrites() const { return clearHeld_ || !held_.empty(); }
  std::size_t size() const;
  // Every key with the value a read gives now (held writes included), in key order.
  std::map<std::string, int> entries() const;
  // The file behind the store; empty when it works in memory only.
  const std::filesystem::path& file() const { return file_; }
  // Where a damaged file was moved at open; empty when none was.
  const std::filesystem::path& movedAside() const { return movedAside_; }

 private:
  using Values = NameMap<int>;

  KeyValueStore() = default;
  enum class OpenResult { Opened, Damaged, Unavailable };
  OpenResult openDatabase();
  bool loadAll();
  void closeDatabase();
  bool execute(const char* sql);
  bool commitHeld();

  std::filesystem::path file_;
  std::filesystem::path movedAside_;
  sqlite3* db_ = nullptr;
  Values flushed_;  // what the file holds
  Values held_;     // written since the last flush
  bool clearHeld_ = false;  // a clear-all not yet committed
};

// The process's store. The host opens it in its data folder before the game
// reads any value; until then (or when it is closed) a memory-only store
// answers, so nothing persists.
void openKeyValueStore(const std::filesystem::path& folder);
void closeKeyValueStore();
KeyValueStore& keyValueStore();

}  // namespace engine
