#include "engine/store/sqlite_util.h"

#include "engine/core/text.h"

namespace eng::sql {

StmtPtr prepare(sqlite3* db, std::string_view sql, int& rc) {
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                          nullptr);
  return StmtPtr(stmt);
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string describe(sqlite3* db, int rc) {
  // The connection's message is more precise ("no such table: prefs") when it belongs to rc.
  const char* message = db && sqlite3_extended_errcode(db) == rc ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return cat(message, " (code ", rc, ")");
}

}  // namespace eng::sql
