// Owners and small helpers over the SQLite C API, shared by the settings store's pieces.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace eng::sql {

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// A prepared statement meant to live as long as its connection; rc receives the result.
StmtPtr prepare(sqlite3* db, std::string_view sql, int& rc);

// Runs statements that return no rows.
int exec(sqlite3* db, const char* sql);

// "database is locked (SQLITE_BUSY)": the connection's message for rc, for log lines.
std::string describe(sqlite3* db, int rc);

// The damage that moves a file aside rather than just failing the open.
inline bool isCorruption(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// sqlite3_bind_text reads a null pointer as SQL NULL; an empty view may carry one.
inline int bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                           SQLITE_STATIC);
}

}  // namespace eng::sql
