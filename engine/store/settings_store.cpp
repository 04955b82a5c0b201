#include "engine/store/settings_store.h"

#include <chrono>
#include <exception>
#include <set>
#include <thread>

#include "engine/core/log.h"
#include "engine/store/file_sync.h"
#include "engine/store/prefs_file.h"
#include "engine/store/sqlite_util.h"
#include "engine/store/store_threads.h"
#include "engine/store/wal_checkpointer.h"

namespace eng {
namespace {

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Steps a statement that returns no rows and resets it at once, so it holds no lock.
int run(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc;
}

}  // namespace

struct SettingsStore::Impl {
  std::map<std::string, PrefValue, std::less<>> cache;
  std::string path;  // empty unless persistent
  int schemaVersion = kSchemaVersion;
  bool folderNeedsSync = false;

  sql::DbPtr db;
  sql::StmtPtr upsert;
  sql::StmtPtr begin;
  sql::StmtPtr commit;
  sql::StmtPtr rollback;
  std::unique_ptr<WalCheckpointer> checkpointer;

  // Keys whose latest value did not reach the file. While any are pending, sets do not
  // wait for another process's lock; the next successful write or save() retries them.
  std::set<std::string, std::less<>> unwritten;
  bool failing = false;

  void open(const std::string& dataDir);
  void dropFile();
  void close();

  PrefValue& slot(std::string_view key);
  void persist(std::string_view key, const PrefValue& value);
  void persistInts(const std::vector<std::pair<std::string, int32_t>>& values);
  int write(std::string_view key, const PrefValue& value);
  template <class Body>
  int transaction(Body&& body);
  int writeUnwritten();
  void writeFailed(std::string_view firstKey, int rc);
  bool retryUnwritten(int& rc);
  void save();
  void reportCheckpointError();

  std::unique_lock<std::mutex> writeGuard() {
    return checkpointer ? checkpointer->writeGuard() : std::unique_lock<std::mutex>();
  }

  static int onWalCommit(void* self, sqlite3*, const char*, int walFrames) {
    if (auto* checkpointer = static_cast<Impl*>(self)->checkpointer.get()) checkpointer->walGrew(walFrames);
    return SQLITE_OK;
  }
};

void SettingsStore::Impl::open(const std::string& dataDir) {
  PrefsFile file = openPrefsFile(dataDir);
  cache = std::move(file.values);
  schemaVersion = file.schemaVersion;
  if (!file.db) return;
  db = std::move(file.db);
  path = file.path;
  folderNeedsSync = file.created;

  int rc = SQLITE_OK;
  struct Prepared {
    sql::StmtPtr& stmt;
    const char* text;
  };
  for (Prepared p : {Prepared{upsert, kUpsert}, Prepared{begin, "BEGIN IMMEDIATE"}, Prepared{commit, "COMMIT"},
                     Prepared{rollback, "ROLLBACK"}}) {
    if (rc == SQLITE_OK) p.stmt = sql::prepare(db.get(), p.text, rc);
  }
  if (rc != SQLITE_OK) {
    logError("cannot prepare writes to settings file ", path, ": ", sql::describe(db.get(), rc),
             "; settings are kept in memory this session");
    dropFile();
    return;
  }

  // Replaces SQLite's own checkpoint-on-commit, which the file setup switched off.
  if (kStoreThreads) {
    checkpointer = std::make_unique<WalCheckpointer>(path);
    std::string error = checkpointer->takeError();
    if (!error.empty()) {
      logWarning(error);
      checkpointer.reset();
    }
  }
  sqlite3_wal_hook(db.get(), &Impl::onWalCommit, this);
}

void SettingsStore::Impl::dropFile() {
  checkpointer.reset();
  upsert.reset();
  begin.reset();
  commit.reset();
  rollback.reset();
  db.reset();
  path.clear();
}

void SettingsStore::Impl::close() {
  if (checkpointer) checkpointer->stop();
  save();
  dropFile();
}

PrefValue& SettingsStore::Impl::slot(std::string_view key) {
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(std::string(key), PrefValue{}).first;
  return it->second;
}

int SettingsStore::Impl::write(std::string_view key, const PrefValue& value) {
  sqlite3_stmt* stmt = upsert.get();
  sql::bindText(stmt, 1, key);
  sqlite3_bind_int(stmt, 2, static_cast<int>(value.type));
  switch (value.type) {
    case PrefType::Int: sqlite3_bind_int(stmt, 3, value.i); break;
    // A NaN binds as NULL; the loader reads a float NULL back as NaN.
    case PrefType::Float: sqlite3_bind_double(stmt, 3, value.f); break;
    case PrefType::String: sql::bindText(stmt, 3, value.s); break;
  }
  return run(stmt);
}

template <class Body>
int SettingsStore::Impl::transaction(Body&& body) {
  auto guard = writeGuard();
  int rc = run(begin.get());
  if (rc != SQLITE_DONE) return rc;
  rc = body();
  if (rc == SQLITE_DONE) rc = run(commit.get());
  if (rc != SQLITE_DONE && !sqlite3_get_autocommit(db.get())) run(rollback.get());
  return rc;
}

void SettingsStore::Impl::persist(std::string_view key, const PrefValue& value) {
  if (!db) return;
  int rc = SQLITE_OK;
  {
    auto guard = writeGuard();
    rc = write(key, value);
  }
  if (rc != SQLITE_DONE) return writeFailed(key, rc);
  if (failing) {
    if (auto it = unwritten.find(key); it != unwritten.end()) unwritten.erase(it);
    int retryRc = SQLITE_OK;
    retryUnwritten(retryRc);
  }
}

void SettingsStore::Impl::persistInts(const std::vector<std::pair<std::string, int32_t>>& values) {
  if (!db || values.empty()) return;
  int rc = transaction([&] {
    for (const auto& entry : values) {
      // From the cache, so a key given twice ends with its last value.
      int stepRc = write(entry.first, cache.find(entry.first)->second);
      if (stepRc != SQLITE_DONE) return stepRc;
    }
    return SQLITE_DONE;
  });
  if (rc != SQLITE_DONE) {
    // All of them wait together, so a retry keeps them together.
    for (const auto& entry : values) unwritten.insert(entry.first);
    return writeFailed(values.front().first, rc);
  }
  if (failing) {
    for (const auto& entry : values) unwritten.erase(entry.first);
    int retryRc = SQLITE_OK;
    retryUnwritten(retryRc);
  }
}

int SettingsStore::Impl::writeUnwritten() {
  if (unwritten.empty()) return SQLITE_DONE;
  int rc = transaction([&] {
    for (const std::string& key : unwritten) {
      int stepRc = write(key, cache.find(key)->second);
      if (stepRc != SQLITE_DONE) return stepRc;
    }
    return SQLITE_DONE;
  });
  if (rc == SQLITE_DONE) unwritten.clear();
  return rc;
}

void SettingsStore::Impl::writeFailed(std::string_view firstKey, int rc) {
  unwritten.emplace(firstKey);
  if (failing) return;  // reported when the run of failures began
  failing = true;
  logError("cannot write setting '", firstKey, "' to ", path, ": ", sql::describe(db.get(), rc),
           "; it is kept for this session and written again by the next successful write or save");
  sqlite3_busy_timeout(db.get(), 0);
}

// Ends a run of failures when the pending keys can be written now.
bool SettingsStore::Impl::retryUnwritten(int& rc) {
  size_t count = unwritten.size();
  rc = writeUnwritten();
  if (rc != SQLITE_DONE) return false;
  failing = false;
  sqlite3_busy_timeout(db.get(), kStoreBusyTimeoutMs);
  logInfo("settings file ", path, " accepts writes again; ", count, " pending settings written");
  return true;
}

void SettingsStore::Impl::reportCheckpointError() {
  if (!checkpointer) return;
  std::string error = checkpointer->takeError();
  if (!error.empty()) logError("settings file ", path, ": ", error);
}

void SettingsStore::Impl::save() {
  if (!db) return;
  reportCheckpointError();
  if (failing) {
    sqlite3_busy_timeout(db.get(), kStoreBusyTimeoutMs);  // save may wait; sets may not
    int rc = SQLITE_OK;
    if (!retryUnwritten(rc)) {
      logError("cannot write ", unwritten.size(), " pending settings to ", path, " at save: ",
               sql::describe(db.get(), rc), "; they are kept for this session and tried again at the next save");
    }
  }

  int rc = SQLITE_OK;
  {
    std::unique_lock<std::mutex> ours;
    if (checkpointer) ours = std::unique_lock(checkpointer->checkpointMutex());
    // Another process's checkpoint refuses ours at once, without the busy wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStoreBusyTimeoutMs);
    while ((rc = sqlite3_wal_checkpoint_v2(db.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr)) ==
               SQLITE_BUSY &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  if (rc != SQLITE_OK) {
    logError("cannot make settings durable in ", path, ": ", sql::describe(db.get(), rc),
             "; recent sets are in its write-ahead log, safe from a crash of the game but not of the system");
  } else if (folderNeedsSync) {
    syncParentFolder(path);
    folderNeedsSync = false;
  }
  if (failing) sqlite3_busy_timeout(db.get(), 0);
}

SettingsStore::SettingsStore(std::string dataDir) : impl_(std::make_unique<Impl>()) {
  try {
    impl_->open(dataDir);
  } catch (const std::exception& e) {
    impl_->dropFile();
    logError("settings store in ", dataDir, " failed to open (", e.what(),
             "); settings are kept in memory this session");
  } catch (...) {
    impl_->dropFile();
    logError("settings store in ", dataDir, " failed to open; settings are kept in memory this session");
  }
}

SettingsStore::~SettingsStore() {
  try {
    impl_->close();
  } catch (...) {
    // Nothing useful is left to do while being destroyed; every set already reached the log.
  }
}

bool SettingsStore::hasKey(std::string_view key) const { return impl_->cache.contains(key); }

int32_t SettingsStore::getInt(std::string_view key, int32_t defaultValue) const {
  auto it = impl_->cache.find(key);
  return it != impl_->cache.end() && it->second.type == PrefType::Int ? it->second.i : defaultValue;
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return defaultValue;
  if (it->second.type == PrefType::Float) return it->second.f;
  if (it->second.type == PrefType::Int) return static_cast<float>(it->second.i);
  return defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = impl_->cache.find(key);
  return it != impl_->cache.end() && it->second.type == PrefType::String ? it->second.s : std::string(defaultValue);
}

std::optional<PrefValue> SettingsStore::get(std::string_view key) const {
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return std::nullopt;
  return it->second;
}

void SettingsStore::setInt(std::string_view key, int32_t value) {
  PrefValue& slot = impl_->slot(key);
  slot.type = PrefType::Int;
  slot.i = value;
  slot.f = 0;
  slot.s.clear();
  impl_->persist(key, slot);
}

void SettingsStore::setFloat(std::string_view key, float value) {
  PrefValue& slot = impl_->slot(key);
  slot.type = PrefType::Float;
  slot.i = 0;
  slot.f = value;
  slot.s.clear();
  impl_->persist(key, slot);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
  PrefValue& slot = impl_->slot(key);
  slot.type = PrefType::String;
  slot.i = 0;
  slot.f = 0;
  slot.s.assign(value);
  impl_->persist(key, slot);
}

void SettingsStore::setIntsAtomically(const std::vector<std::pair<std::string, int32_t>>& values) {
  for (const auto& [key, value] : values) {
    PrefValue& slot = impl_->slot(key);
    slot.type = PrefType::Int;
    slot.i = value;
    slot.f = 0;
    slot.s.clear();
  }
  impl_->persistInts(values);
}

void SettingsStore::save() { impl_->save(); }

const std::map<std::string, PrefValue, std::less<>>& SettingsStore::all() const { return impl_->cache; }

const std::string& SettingsStore::path() const { return impl_->path; }

int SettingsStore::schemaVersion() const { return impl_->schemaVersion; }

bool SettingsStore::persistent() const { return impl_->db != nullptr; }

}  // namespace eng
