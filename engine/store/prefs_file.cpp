#include "engine/store/prefs_file.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/store_threads.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// No declared type on value: SQLite keeps what is bound (a REAL stays a REAL, -0.0 included).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL," /* PrefType: 0 int, 1 float, 2 string */
    " value"
    ") WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kMemoryOnly = "; settings are kept in memory this session";

enum class Outcome { Open, Damaged, Refused };

struct Attempt {
  Outcome outcome = Outcome::Open;
  LogLevel level = LogLevel::Warning;
  std::string reason;
};

Attempt refused(LogLevel level, std::string reason) { return {Outcome::Refused, level, std::move(reason)}; }

// Sorts a failed call into damage (move the file aside), another process holding the
// lock, or a file we cannot use for some other reason (permissions, disk).
Attempt failure(sqlite3* db, int rc, const std::string& path, std::string_view doing) {
  if (sql::isCorruption(rc)) return {Outcome::Damaged, LogLevel::Warning, sql::describe(db, rc)};
  int primary = rc & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    return refused(LogLevel::Error, cat("settings file ", path, " stayed locked by another process (another copy of ",
                                        "the game?) for ", kStoreBusyTimeoutMs / 1000, " s", kMemoryOnly));
  }
  return refused(LogLevel::Warning, cat("cannot ", doing, " settings file ", path, ": ", sql::describe(db, rc),
                                        kMemoryOnly, "; check that the data folder is writable"));
}

int readPragmaInt(sqlite3* db, const char* pragma, int& value) {
  int rc = SQLITE_OK;
  sql::StmtPtr stmt = sql::prepare(db, pragma, rc);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_ROW) return rc;
  value = sqlite3_column_int(stmt.get(), 0);
  return SQLITE_OK;
}

int setWalJournal(sqlite3* db, bool& isWal) {
  int rc = SQLITE_OK;
  sql::StmtPtr stmt = sql::prepare(db, "PRAGMA journal_mode=WAL", rc);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_ROW) return rc;
  const unsigned char* mode = sqlite3_column_text(stmt.get(), 0);
  isWal = mode && std::string_view(reinterpret_cast<const char*>(mode)) == "wal";
  return SQLITE_OK;
}

// quick_check reads every page, so damage anywhere shows now rather than mid-game. Its
// report can run to a hundred lines; the log gets the first real one and a count.
int quickCheck(sqlite3* db, std::string& problem) {
  int rc = SQLITE_OK;
  sql::StmtPtr stmt = sql::prepare(db, "PRAGMA quick_check", rc);
  if (rc != SQLITE_OK) return rc;
  std::vector<std::string> lines;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
    std::string_view rest = text ? reinterpret_cast<const char*>(text) : "";
    while (!rest.empty()) {
      size_t end = std::min(rest.find('\n'), rest.size());
      std::string_view line = rest.substr(0, end);
      if (!line.empty() && !line.starts_with("***")) lines.emplace_back(line);
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
  }
  // On a badly damaged file the check itself can fail after reporting what it found.
  if (rc != SQLITE_DONE && lines.empty()) return rc;
  if (rc == SQLITE_DONE && lines.size() == 1 && lines[0] == "ok") return SQLITE_OK;
  problem = cat("integrity check: ", lines.empty() ? "no result" : lines[0]);
  if (lines.size() > 1) problem += cat(" and ", lines.size() - 1, " more problems");
  return SQLITE_OK;
}

// Creates the table on a fresh file and stamps the version, or leaves a file whose
// "prefs" table has another shape untouched.
int createSchema(sqlite3* db, std::string& message) {
  static_assert(SettingsStore::kSchemaVersion == 1, "upgrade files from the previous schema version here");
  int rc = sql::exec(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  rc = sql::exec(db, kCreateTable);
  if (rc == SQLITE_OK) {
    sql::StmtPtr shapeCheck = sql::prepare(db, kSelectAll, rc);
  }
  if (rc == SQLITE_OK) rc = sql::exec(db, "PRAGMA user_version = 1");
  if (rc == SQLITE_OK) rc = sql::exec(db, "COMMIT");
  if (rc != SQLITE_OK) {
    message = sql::describe(db, rc);  // before the rollback replaces the message
    if (!sqlite3_get_autocommit(db)) sql::exec(db, "ROLLBACK");
  }
  return rc;
}

bool readRow(sqlite3_stmt* stmt, std::string& key, PrefValue& value) {
  const unsigned char* keyText = sqlite3_column_text(stmt, 0);
  if (!keyText || sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) return false;
  key.assign(reinterpret_cast<const char*>(keyText), static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
  int storage = sqlite3_column_type(stmt, 2);
  value = PrefValue{};
  switch (sqlite3_column_int64(stmt, 1)) {
    case static_cast<int>(PrefType::Int): {
      sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
      if (storage != SQLITE_INTEGER || v < std::numeric_limits<int32_t>::min() ||
          v > std::numeric_limits<int32_t>::max()) {
        return false;
      }
      value.type = PrefType::Int;
      value.i = static_cast<int32_t>(v);
      return true;
    }
    case static_cast<int>(PrefType::Float):
      // SQLite stores a bound NaN as NULL.
      if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER && storage != SQLITE_NULL) return false;
      value.type = PrefType::Float;
      value.f = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                       : static_cast<float>(sqlite3_column_double(stmt, 2));
      return true;
    case static_cast<int>(PrefType::String): {
      if (storage != SQLITE_TEXT) return false;
      const unsigned char* text = sqlite3_column_text(stmt, 2);
      value.type = PrefType::String;
      value.s.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
      return true;
    }
    default:
      return false;
  }
}

Attempt loadRows(PrefsFile& file) {
  sqlite3* db = file.db.get();
  int rc = SQLITE_OK;
  sql::StmtPtr select = sql::prepare(db, kSelectAll, rc);
  if (rc != SQLITE_OK) {
    if (sql::isCorruption(rc)) return failure(db, rc, file.path, "read");
    return refused(LogLevel::Error, cat("settings file ", file.path, " has no usable prefs table (",
                                        sql::describe(db, rc), "); it is left untouched", kMemoryOnly));
  }
  int skipped = 0;
  std::string key;
  PrefValue value;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    if (readRow(select.get(), key, value)) {
      file.values.insert_or_assign(key, value);
    } else {
      ++skipped;
    }
  }
  if (rc != SQLITE_DONE) return failure(db, rc, file.path, "read");
  if (skipped > 0) {
    logWarning("settings file ", file.path, ": skipped ", skipped,
               " rows with an unknown type or a value that does not fit it; those settings read as defaults");
  }
  return {};
}

Attempt tryOpen(PrefsFile& file) {
  std::error_code ec;
  file.created = !fs::exists(file.path, ec);
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  file.db.reset(raw);
  sqlite3* db = raw;
  if (rc != SQLITE_OK) return failure(db, rc, file.path, "open");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kStoreBusyTimeoutMs);
  // Until the file passes its checks, closing must not checkpoint into it or drop its log:
  // a damaged file is moved aside as it was found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(db, "main") == 1) {
    return refused(LogLevel::Warning, cat("settings file ", file.path, " is read-only", kMemoryOnly,
                                          "; make it and its folder writable"));
  }

  // The first read: a file that is not a database fails here. Nothing is written before
  // the version is known to be ours.
  int version = 0;
  if ((rc = readPragmaInt(db, "PRAGMA user_version", version)) != SQLITE_OK) return failure(db, rc, file.path, "read");
  file.schemaVersion = version;
  if (version < 0 || version > SettingsStore::kSchemaVersion) {
    const char* origin = version > 0 ? "written by a newer version of the game" : "which no version of the game writes";
    return refused(LogLevel::Error, cat("settings file ", file.path, " has schema version ", version, ", ", origin,
                                        " (this one knows up to ", SettingsStore::kSchemaVersion,
                                        "); it is left untouched", kMemoryOnly, "; update the game to use them"));
  }

  // Small pages for a fresh file: every set rewrites a page into the log, so a settings
  // table of short rows syncs a quarter of the bytes it would with the default 4 KB.
  if (version == 0 && (rc = sql::exec(db, "PRAGMA page_size = 1024")) != SQLITE_OK) {
    return failure(db, rc, file.path, "set up");
  }
  bool isWal = false;
  if (!kStoreThreads && (rc = sql::exec(db, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) {
    return failure(db, rc, file.path, "set up");
  }
  if ((rc = setWalJournal(db, isWal)) != SQLITE_OK) return failure(db, rc, file.path, "set up");
  if (!isWal) {
    logWarning("settings file ", file.path, " cannot use a write-ahead log here; every set waits for the disk");
  }
  // With threads, the store's own checkpointer copies the log back off the game thread.
  const char* checkpoints = kStoreThreads ? "PRAGMA wal_autocheckpoint=0" : "PRAGMA wal_autocheckpoint=1000";
  if ((rc = sql::exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK || (rc = sql::exec(db, checkpoints)) != SQLITE_OK) {
    return failure(db, rc, file.path, "set up");
  }
  std::string problem;
  if ((rc = quickCheck(db, problem)) != SQLITE_OK) return failure(db, rc, file.path, "check");
  if (!problem.empty()) return {Outcome::Damaged, LogLevel::Warning, problem};

  if (version < SettingsStore::kSchemaVersion) {
    std::string why;
    if ((rc = createSchema(db, why)) != SQLITE_OK) {
      if (sql::isCorruption(rc) || (rc & 0xff) == SQLITE_BUSY) return failure(db, rc, file.path, "write");
      return refused(LogLevel::Error, cat("settings file ", file.path, " has no usable prefs table (", why,
                                          "); it is left untouched", kMemoryOnly));
    }
    file.schemaVersion = SettingsStore::kSchemaVersion;
  }
  Attempt loaded = loadRows(file);
  if (loaded.outcome == Outcome::Open) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return loaded;
}

// Renames the file and its -wal and -shm to <path>.corrupt-<unix time>. A log left
// behind would be replayed onto the fresh file, so one that cannot move is deleted.
bool moveAside(const std::string& path, std::string& target, std::string& error) {
  std::string base = cat(path, ".corrupt-", static_cast<long long>(std::time(nullptr)));
  target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) && n < 100; ++n) target = cat(base, ".", n);
  fs::rename(path, target, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::string from = path + suffix;
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, target + suffix, ec);
    if (ec) fs::remove(from, ec);
  }
  return true;
}

}  // namespace

PrefsFile openPrefsFile(const std::string& dataDir) {
  PrefsFile file;
  if (dataDir.empty()) {
    logWarning("no data folder given: settings are kept in memory only and lost at exit");
    return file;
  }
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    logWarning("cannot create the data folder ", dataDir, " (", ec.message(), ")", kMemoryOnly,
               "; pass a writable folder with --data-dir");
    return file;
  }
  file.path = (fs::path(dataDir) / SettingsStore::kFileName).string();

  Attempt attempt = tryOpen(file);
  if (attempt.outcome == Outcome::Damaged) {
    file.db.reset();
    file.values.clear();
    file.schemaVersion = SettingsStore::kSchemaVersion;
    std::string movedTo;
    std::string moveError;
    if (!moveAside(file.path, movedTo, moveError)) {
      attempt = refused(LogLevel::Error, cat("settings file ", file.path, " is damaged (", attempt.reason,
                                             ") and cannot be moved aside (", moveError, ")", kMemoryOnly));
    } else {
      logWarning("settings file ", file.path, " is damaged (", attempt.reason, "); moved it to ", movedTo,
                 " and started with fresh settings");
      attempt = tryOpen(file);
      if (attempt.outcome == Outcome::Damaged) {
        attempt = refused(LogLevel::Error, cat("fresh settings file ", file.path, " fails too (", attempt.reason,
                                               ")", kMemoryOnly));
      }
    }
  }
  if (attempt.outcome != Outcome::Open) {
    file.db.reset();
    file.values.clear();
    if (file.schemaVersion < SettingsStore::kSchemaVersion) file.schemaVersion = SettingsStore::kSchemaVersion;
    Log::write(attempt.level, attempt.reason);
  }
  return file;
}

}  // namespace eng
