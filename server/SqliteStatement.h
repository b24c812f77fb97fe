#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace account_server {

class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One prepared statement. Values only ever reach SQL as bound parameters.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters count from 1, as in SQL.
  SqliteStatement& bind(int index, std::string_view text);
  SqliteStatement& bind(int index, std::int64_t value);

  // Steps once: true while a row is ready, false when done.
  bool step();
  // Runs a statement that yields no rows.
  void run();
  // Makes the statement ready to run again with new parameters.
  void reset();

  std::int64_t columnInt(int index) const;
  std::string columnText(int index) const;

 private:
  void check(int rc, const char* what) const;

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs SQL text that takes no parameters (schema, pragmas, transactions).
void executeSql(sqlite3* db, const char* sql);

}  // namespace account_server
