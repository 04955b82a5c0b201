#include "engine/store/store_writer.h"

#include <chrono>

#include "engine/core/text.h"
#include "engine/store/file_sync.h"
#include "engine/store/prefs_file.h"
#include "engine/store/wal_checkpointer.h"

namespace eng {
namespace {

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Steps a statement that returns no rows and resets it at once, so it holds no lock.
int step(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc;
}

}  // namespace

int StoreWriter::onWalCommit(void* self, sqlite3*, const char*, int walFrames) {
  auto* writer = static_cast<StoreWriter*>(self);
  if (writer->checkpointer_) writer->checkpointer_->walGrew(walFrames);
  writer->walFrames_ = walFrames;
  return SQLITE_OK;
}

StoreWriter::StoreWriter(sql::DbPtr db, std::string path, bool folderNeedsSync, bool useThread)
    : db_(std::move(db)), path_(std::move(path)), folderNeedsSync_(folderNeedsSync),
      threaded_(useThread && kStoreThreads) {
  int rc = SQLITE_OK;
  struct Prepared {
    sql::StmtPtr& stmt;
    const char* text;
  };
  for (Prepared p : {Prepared{upsert_, kUpsert}, Prepared{begin_, "BEGIN IMMEDIATE"}, Prepared{commit_, "COMMIT"},
                     Prepared{rollback_, "ROLLBACK"}}) {
    if (rc == SQLITE_OK) p.stmt = sql::prepare(db_.get(), p.text, rc);
  }
  if (rc != SQLITE_OK) {
    report(LogLevel::Error, cat("cannot prepare writes to settings file ", path_, ": ", sql::describe(db_.get(), rc),
                                "; settings are kept in memory this session"));
    upsert_.reset();
    return;
  }
  if (threaded_) {
    // Replaces SQLite's own checkpoint-on-commit, which the file setup switched off.
    checkpointer_ = std::make_unique<WalCheckpointer>(path_);
    std::string error = checkpointer_->takeError();
    if (!error.empty()) {
      report(LogLevel::Warning, error);
      checkpointer_.reset();
    }
  }
  sqlite3_wal_hook(db_.get(), &StoreWriter::onWalCommit, this);
  if (threaded_) thread_ = std::thread([this] { run(); });
}

StoreWriter::~StoreWriter() {
  handOver(true);
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      ++saveWanted_;
    }
    wake_.notify_one();
    thread_.join();
  } else {
    drainHere(true);
  }
  if (checkpointer_) checkpointer_->stop();
  sqlite3_wal_hook(db_.get(), nullptr, nullptr);
}

void StoreWriter::submit(std::string_view key, const PrefValue& value) {
  if (!upsert_) return;
  hold(key, value);
  ++heldBatches_;
  handOver(false);
}

void StoreWriter::submitAll(const std::vector<std::pair<std::string, PrefValue>>& values) {
  if (!upsert_ || values.empty()) return;
  // Handed over together: the writer commits what it takes in one transaction.
  for (const auto& [key, value] : values) hold(key, value);
  ++heldBatches_;
  handOver(false);
}

// A key set again before the writer took it replaces its waiting value: what waits stays as
// small as the number of keys, so no set pays for a long queue.
void StoreWriter::coalesce(std::vector<Entry>& into, std::string_view key, const PrefValue& value) {
  for (auto it = into.rbegin(); it != into.rend(); ++it) {
    if (it->key == key) {
      it->value = value;
      return;
    }
  }
  into.push_back({std::string(key), value});
}

void StoreWriter::hold(std::string_view key, const PrefValue& value) { coalesce(held_, key, value); }

// The game thread never waits for the writer: in the moment the writer holds the queue, the
// sets stay here until the next set or the end of the frame.
void StoreWriter::handOver(bool mayWait) {
  if (held_.empty()) return;
  std::unique_lock lock(mutex_, std::defer_lock);
  if (mayWait) {
    lock.lock();
  } else if (!lock.try_lock()) {
    return;
  }
  const bool wasIdle = queue_.empty();
  if (wasIdle) {
    queue_.swap(held_);
  } else {
    for (const Entry& e : held_) coalesce(queue_, e.key, e.value);
  }
  held_.clear();
  submitted_ += heldBatches_;
  heldBatches_ = 0;
  lock.unlock();
  // A writer with work queued is awake or about to look; only an idle one needs the call.
  if (threaded_ && wasIdle) wake_.notify_one();
}

void StoreWriter::waitForWrites() {
  if (!upsert_) return;
  handOver(true);
  if (!threaded_) return drainHere(false);
  std::unique_lock lock(mutex_);
  uint64_t target = submitted_;
  wake_.notify_one();
  done_.wait(lock, [&] { return finished_ >= target; });
}

void StoreWriter::save() {
  if (!upsert_) return;
  handOver(true);
  if (!threaded_) return drainHere(true);
  std::unique_lock lock(mutex_);
  uint64_t target = ++saveWanted_;
  wake_.notify_one();
  done_.wait(lock, [&] { return saveDone_ >= target; });
}

void StoreWriter::pump() {
  if (!upsert_) return;
  if (threaded_) return handOver(false);
  handOver(true);
  drainHere(false);
}

void StoreWriter::drainHere(bool durable) {
  if (!upsert_) return;
  std::vector<Entry> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
    finished_ = submitted_;
  }
  commit(batch);
  // Without a checkpointer thread, the log is copied back at these quiet moments.
  if (!checkpointer_ && !durable && walFrames_ >= WalCheckpointer::kWakeFrames) {
    if (sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
      walFrames_ = 0;
  }
  if (durable) makeDurable();
}

void StoreWriter::run() {
  std::vector<Entry> batch;
  std::unique_lock lock(mutex_);
  for (;;) {
    auto ready = [&] { return stopping_ || !queue_.empty() || saveWanted_ > saveDone_; };
    if (failing_) {
      wake_.wait_for(lock, std::chrono::milliseconds(kRetryMs), ready);
    } else {
      wake_.wait(lock, ready);
    }
    batch.clear();
    batch.swap(queue_);
    uint64_t upto = submitted_;
    uint64_t saveUpto = saveWanted_;
    bool stop = stopping_;
    lock.unlock();

    commit(batch);
    if (saveUpto > saveDone_) makeDurable();

    lock.lock();
    finished_ = upto;
    saveDone_ = saveUpto;
    done_.notify_all();
    if (stop && queue_.empty()) return;
  }
}

int StoreWriter::writeRow(std::string_view key, const PrefValue& value) {
  sqlite3_stmt* stmt = upsert_.get();
  sql::bindText(stmt, 1, key);
  sqlite3_bind_int(stmt, 2, static_cast<int>(value.type));
  switch (value.type) {
    case PrefType::Int: sqlite3_bind_int(stmt, 3, value.i); break;
    // A NaN binds as NULL; the loader reads a float NULL back as NaN.
    case PrefType::Float: sqlite3_bind_double(stmt, 3, value.f); break;
    case PrefType::String: sql::bindText(stmt, 3, value.s); break;
  }
  return step(stmt);
}

void StoreWriter::commit(std::vector<Entry>& batch) {
  if (batch.empty() && pending_.empty()) return;
  std::unique_lock<std::mutex> guard;
  if (checkpointer_) guard = checkpointer_->writeGuard();
  int rc = step(begin_.get());
  if (rc == SQLITE_DONE) {
    for (auto it = pending_.begin(); it != pending_.end() && rc == SQLITE_DONE; ++it) rc = writeRow(it->first, it->second);
    for (size_t i = 0; i < batch.size() && rc == SQLITE_DONE; ++i) rc = writeRow(batch[i].key, batch[i].value);
  }
  if (rc == SQLITE_DONE) rc = step(commit_.get());
  if (rc != SQLITE_DONE && !sqlite3_get_autocommit(db_.get())) step(rollback_.get());
  if (guard) guard.unlock();

  if (rc == SQLITE_DONE) {
    if (failing_) {
      failing_ = false;
      sqlite3_busy_timeout(db_.get(), kStoreBusyTimeoutMs);
      report(LogLevel::Info,
             cat("settings file ", path_, " accepts writes again; ", pending_.size(), " pending settings written"));
    }
    pending_.clear();
    return;
  }
  // The batch joins the pending ones, the latest value of a key winning, so a retry writes
  // every key that belongs together at once.
  std::string firstKey = !batch.empty() ? batch.front().key : pending_.begin()->first;
  for (Entry& e : batch) pending_.insert_or_assign(std::move(e.key), std::move(e.value));
  if (failing_) return;  // reported when the run of failures began
  failing_ = true;
  report(LogLevel::Error, cat("cannot write setting '", firstKey, "' to ", path_, ": ", sql::describe(db_.get(), rc),
                              "; it is kept for this session and written again once the file accepts writes"));
  // Retries must not queue up behind a long busy wait each; save() waits in full.
  sqlite3_busy_timeout(db_.get(), 0);
}

void StoreWriter::makeDurable() {
  if (checkpointer_) {
    std::string error = checkpointer_->takeError();
    if (!error.empty()) report(LogLevel::Error, cat("settings file ", path_, ": ", error));
  }
  if (failing_) {
    sqlite3_busy_timeout(db_.get(), kStoreBusyTimeoutMs);  // a save may wait; sets may not
    std::vector<Entry> none;
    commit(none);
    if (failing_) {
      report(LogLevel::Error, cat("cannot write ", pending_.size(), " pending settings to ", path_,
                                  " at save; they are kept for this session and tried again"));
      sqlite3_busy_timeout(db_.get(), 0);
    }
  }

  int rc = SQLITE_OK;
  {
    std::unique_lock<std::mutex> ours;
    if (checkpointer_) ours = std::unique_lock(checkpointer_->checkpointMutex());
    // Another process's checkpoint refuses ours at once, without the busy wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStoreBusyTimeoutMs);
    while ((rc = sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr)) ==
               SQLITE_BUSY &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  if (rc != SQLITE_OK) {
    report(LogLevel::Error, cat("cannot make settings durable in ", path_, ": ", sql::describe(db_.get(), rc),
                                "; recent sets are in its write-ahead log, safe from a crash of the game but not of "
                                "the system"));
  } else {
    walFrames_ = 0;
    if (folderNeedsSync_) {
      syncParentFolder(path_);
      folderNeedsSync_ = false;
    }
  }
}

void StoreWriter::report(LogLevel level, std::string text) {
  std::lock_guard lock(reportMutex_);
  reports_.push_back({level, std::move(text)});
  reportsWaiting_.store(true, std::memory_order_release);
}

std::vector<StoreReport> StoreWriter::takeReports() {
  std::lock_guard lock(reportMutex_);
  reportsWaiting_.store(false, std::memory_order_relaxed);
  std::vector<StoreReport> out;
  out.swap(reports_);
  return out;
}

}  // namespace eng
