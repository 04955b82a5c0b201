#include "engine/store/prefs_file.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/store_threads.h"

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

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

// ReadOnly: values loaded, nothing will be written. Unwritable: readable, but the file
// itself refuses writes; it is moved aside like a damaged one and its values carried over.
enum class Outcome { Open, Damaged, Refused, ReadOnly, Unwritable };

struct Attempt {
  Outcome outcome = Outcome::Open;
  LogLevel level = LogLevel::Warning;
  std::string reason;
  bool mayReadOnly = false;  // failed for want of writing (a full disk): reading alone may work
  std::string cause;         // SQLite's words for it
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
  Attempt out = refused(LogLevel::Warning, cat("cannot ", doing, " settings file ", path, ": ", sql::describe(db, rc),
                                               kMemoryOnly, "; check that the data folder is writable"));
  out.mayReadOnly = true;
  out.cause = sql::describe(db, rc);
  return out;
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

// The checks that only read: nothing is written before the file is known to be ours, so a
// file of another shape or version is left exactly as it was found.
Attempt checkBeforeWriting(PrefsFile& file, bool& fresh) {
  sqlite3* db = file.db.get();
  int version = 0;
  int rc = SQLITE_OK;
  // The first read: a file that is not a database fails here.
  if ((rc = readPragmaInt(db, "PRAGMA user_version", version)) != SQLITE_OK) return failure(db, rc, file.path, "read");
  file.schemaVersion = version;
  if (version < 0 || version > SettingsStore::kSchemaVersion) {
    const char* origin = version > 0 ? "written by a newer version of the game" : "which no version of the game writes";
    return refused(LogLevel::Error, cat("settings file ", file.path, " has schema version ", version, ", ", origin,
                                        " (this one knows up to ", SettingsStore::kSchemaVersion,
                                        "); it is left untouched", kMemoryOnly, "; update the game to use them"));
  }
  int objects = 0;
  if ((rc = readPragmaInt(db, "SELECT count(*) FROM sqlite_schema WHERE type IN ('table', 'view')", objects)) !=
      SQLITE_OK) {
    return failure(db, rc, file.path, "read");
  }
  fresh = version == 0 && objects == 0;
  std::string problem;
  if ((rc = quickCheck(db, problem)) != SQLITE_OK) return failure(db, rc, file.path, "check");
  if (!problem.empty()) return {Outcome::Damaged, LogLevel::Warning, problem};
  if (fresh) return {};
  // Any other file must hold our table in our shape.
  sql::StmtPtr shape = sql::prepare(db, kSelectAll, rc);
  if (rc != SQLITE_OK) {
    if (sql::isCorruption(rc)) return failure(db, rc, file.path, "read");
    return refused(LogLevel::Error, cat("settings file ", file.path, " has no usable prefs table (",
                                        sql::describe(db, rc), "); it is left untouched", kMemoryOnly));
  }
  return loadRows(file);
}

// Triggers run with our writes; a save file from elsewhere must not rewrite values that way.
int dropTriggers(sqlite3* db, int& dropped) {
  int rc = SQLITE_OK;
  std::vector<std::string> names;
  {
    sql::StmtPtr list = sql::prepare(db, "SELECT name FROM sqlite_schema WHERE type = 'trigger'", rc);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) {
      const unsigned char* name = sqlite3_column_text(list.get(), 0);
      if (name) names.emplace_back(reinterpret_cast<const char*>(name));
    }
    if (rc != SQLITE_DONE) return rc;
  }
  for (const std::string& name : names) {
    std::string quoted;
    for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    if ((rc = sql::exec(db, cat("DROP TRIGGER \"", quoted, "\"").c_str())) != SQLITE_OK) return rc;
  }
  dropped = static_cast<int>(names.size());
  return SQLITE_OK;
}

// The journal, the table and the version, in one transaction that is also the proof that
// the file takes writes: a full disk or a file that only opens read-only fails here, at
// the start, rather than on the first coin.
int setUpForWriting(sqlite3* db, bool fresh, int& droppedTriggers) {
  int rc = SQLITE_OK;
  // Small pages for a fresh file: every set rewrites a page into the log, so a settings
  // table of short rows syncs a quarter of the bytes it would with the default 4 KB.
  if (fresh && (rc = sql::exec(db, "PRAGMA page_size = 1024")) != SQLITE_OK) return rc;
  bool isWal = false;
  // A page without threads has no shared memory between processes for the log's index.
  if (!kStoreThreads && (rc = sql::exec(db, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return rc;
  // Switching the journal takes a lock that the busy handler does not wait for.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStoreBusyTimeoutMs);
  while ((rc = setWalJournal(db, isWal)) == SQLITE_BUSY && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (rc != SQLITE_OK) return rc;
  if (!isWal) return SQLITE_READONLY;  // a file that can be written switches
  // With threads, the store's own checkpointer copies the log back off the game thread.
  const char* checkpoints = kStoreThreads ? "PRAGMA wal_autocheckpoint=0" : "PRAGMA wal_autocheckpoint=1000";
  if ((rc = sql::exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK || (rc = sql::exec(db, checkpoints)) != SQLITE_OK)
    return rc;

  static_assert(SettingsStore::kSchemaVersion == 1, "upgrade files from the previous schema version here");
  if ((rc = sql::exec(db, "BEGIN IMMEDIATE")) != SQLITE_OK) return rc;
  rc = dropTriggers(db, droppedTriggers);
  if (rc == SQLITE_OK) rc = sql::exec(db, kCreateTable);
  // Written even when it is already 1: the write is the test.
  if (rc == SQLITE_OK) rc = sql::exec(db, "PRAGMA user_version = 1");
  if (rc == SQLITE_OK) rc = sql::exec(db, "COMMIT");
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) {
    int failed = rc;
    sql::exec(db, "ROLLBACK");
    rc = failed;
  }
  return rc;
}

// A path as a file: URI, with the characters a URI gives meaning to escaped.
std::string uriPath(const std::string& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c == ' ' || c < 0x20 || c >= 0x7f) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool writable(const std::string& path) {
#if defined(__unix__) || defined(__APPLE__)
  return ::access(path.c_str(), W_OK) == 0;
#else
  (void)path;
  return true;
#endif
}

Attempt tryOpenAs(PrefsFile& file, bool readOnly);

Attempt tryOpen(PrefsFile& file) {
  std::error_code ec;
  file.created = !fs::exists(file.path, ec);
  const std::string folder = fs::path(file.path).parent_path().string();
  // Where nothing can be written, the file is still read so the player sees their progress.
  const bool readOnly = !writable(folder) || (!file.created && !writable(file.path));
  Attempt attempt = tryOpenAs(file, readOnly);
  if (!readOnly && !file.created && attempt.mayReadOnly) {
    // Even reading can need a write (the log's shared index) that a full disk refuses.
    file.db.reset();
    file.values.clear();
    Attempt reading = tryOpenAs(file, true);
    if (reading.outcome == Outcome::ReadOnly) {
      reading.reason = cat("cannot write settings file ", file.path, " (", attempt.cause,
                           "): your progress is shown but nothing new will be saved this session; free some disk ",
                           "space or check that the data folder is writable");
      return reading;
    }
    file.db.reset();
    file.values.clear();
  }
  return attempt;
}

Attempt tryOpenAs(PrefsFile& file, bool readOnly) {
  const std::string folder = fs::path(file.path).parent_path().string();
  if (readOnly && file.created) {
    return refused(LogLevel::Warning, cat("cannot create settings file ", file.path, ": the folder is read-only",
                                          kMemoryOnly, "; check that the data folder is writable"));
  }
  sqlite3* raw = nullptr;
  int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
  std::string name = file.path;
  std::error_code ec;
  const std::string wal = file.path + "-wal";
  if (readOnly && (!fs::exists(wal, ec) || fs::file_size(wal, ec) == 0)) {
    // Reading a WAL file needs its shared index, which a folder we cannot write cannot hold;
    // with no log to replay, the file can be read as it stands.
    name = "file:" + uriPath(file.path) + "?immutable=1";
    flags |= SQLITE_OPEN_URI;
  }
  int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  file.db.reset(raw);
  sqlite3* db = raw;
  if (rc != SQLITE_OK) return failure(db, rc, file.path, "open");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kStoreBusyTimeoutMs);
  // Until the file passes its checks, closing must not checkpoint into it or drop its log:
  // a damaged file is moved aside as it was found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The file may come from elsewhere: its schema gets no trust, and SQL cannot damage it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);

  bool fresh = false;
  Attempt checked = checkBeforeWriting(file, fresh);
  if (checked.outcome != Outcome::Open) return checked;
  if (readOnly) {
    return {Outcome::ReadOnly, LogLevel::Warning,
            cat("settings file ", file.path, " is read-only: your progress is shown but nothing new will be saved ",
                "this session; make the data folder and the file writable")};
  }

  int droppedTriggers = 0;
  if ((rc = setUpForWriting(db, fresh, droppedTriggers)) != SQLITE_OK) {
    if (sql::isCorruption(rc)) return {Outcome::Damaged, LogLevel::Warning, sql::describe(db, rc)};
    int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return failure(db, rc, file.path, "write");
    // A file and folder we may write that still refuse writes: its header says it cannot
    // be written (a damaged write version). It is readable, so its values move on with it.
    if (primary == SQLITE_READONLY && writable(folder) && writable(file.path)) {
      return {Outcome::Unwritable, LogLevel::Warning, cat("it cannot be written: ", sql::describe(db, rc))};
    }
    Attempt out{Outcome::Refused, LogLevel::Warning,
                cat("cannot write settings file ", file.path, ": ", sql::describe(db, rc), kMemoryOnly)};
    out.mayReadOnly = true;
    out.cause = sql::describe(db, rc);
    return out;
  }
  if (droppedTriggers > 0) {
    logWarning("settings file ", file.path, " held ", droppedTriggers,
               " triggers, which no version of the game writes; they were removed so they cannot change settings");
  }
  file.schemaVersion = SettingsStore::kSchemaVersion;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {};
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
  bool keepValues = false;  // readable values that could not be moved on are still shown
  if (attempt.outcome == Outcome::Damaged || attempt.outcome == Outcome::Unwritable) {
    const bool carryOver = attempt.outcome == Outcome::Unwritable;
    auto carried = carryOver ? std::move(file.values) : decltype(file.values){};
    file.db.reset();
    file.values.clear();
    file.schemaVersion = SettingsStore::kSchemaVersion;
    std::string movedTo;
    std::string moveError;
    const char* what = carryOver ? " cannot be written (" : " is damaged (";
    if (!moveAside(file.path, movedTo, moveError)) {
      attempt = refused(LogLevel::Error, cat("settings file ", file.path, what, attempt.reason,
                                             ") and cannot be moved aside (", moveError, ")", kMemoryOnly));
      file.values = std::move(carried);
      keepValues = carryOver;
    } else {
      Attempt fresh = tryOpen(file);
      if (fresh.outcome == Outcome::Open) {
        if (carryOver) {
          logWarning("settings file ", file.path, what, attempt.reason, "); moved it to ", movedTo,
                     " and carried its ", carried.size(), " settings over to a fresh file");
          file.values = std::move(carried);
          file.valuesToWrite = true;
        } else {
          logWarning("settings file ", file.path, what, attempt.reason, "); moved it to ", movedTo,
                     " and started with fresh settings");
        }
        attempt = fresh;
      } else {
        attempt = refused(LogLevel::Error, cat("settings file ", file.path, what, attempt.reason, "), moved to ",
                                               movedTo, ", and a fresh one fails too (", fresh.reason, ")",
                                               kMemoryOnly));
        file.values = std::move(carried);
        keepValues = carryOver;
      }
    }
  }
  if (attempt.outcome == Outcome::ReadOnly) {
    // The values stay; the file is closed so nothing can be written to it by mistake.
    file.db.reset();
    Log::write(attempt.level, attempt.reason);
  } else if (attempt.outcome != Outcome::Open) {
    file.db.reset();
    if (!keepValues) file.values.clear();
    if (file.schemaVersion < SettingsStore::kSchemaVersion) file.schemaVersion = SettingsStore::kSchemaVersion;
    Log::write(attempt.level, attempt.reason);
  }
  return file;
}

}  // namespace eng
