/*
 * Wraps one SQLite statement from preparing to finalizing and turns SQLite's error codes into
 * DatabaseError. Callers bind, then step and read columns while step() returns true, and call
 * reset() before binding again.
 */
#include "server/SqliteStatement.h"

#include <sqlite3.h>

namespace account_server {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  // A failed prepare leaves stmt_ null, so nothing leaks although the destructor does not run
  // after a throw here.
  check(sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr),
        "prepare");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view may end before the statement
  // runs.
  check(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
        "bind");
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
  check(sqlite3_bind_int64(stmt_, index, value), "bind");
  return *this;
}

bool SqliteStatement::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  check(rc, "step");
  return false;
}

void SqliteStatement::run() {
  while (step()) {
  }
}

void SqliteStatement::reset() {
  // The result is ignored because it only repeats the error of the last step, which step() has
  // already thrown.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

std::int64_t SqliteStatement::columnInt(int index) const { return sqlite3_column_int64(stmt_, index); }

std::string SqliteStatement::columnText(int index) const {
  const auto* text = sqlite3_column_text(stmt_, index);
  // An SQL NULL reads as an empty string.
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index)));
}

void SqliteStatement::check(int rc, const char* what) const {
  if (rc == SQLITE_OK) return;
  throw DatabaseError(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_));
}

void executeSql(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    throw DatabaseError("sqlite: " + text);
  }
}

}  // namespace account_server
