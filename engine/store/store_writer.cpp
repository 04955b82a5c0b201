#include "engine/store/store_writer.h"

#include <chrono>
#include <functional>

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
      threaded_(useThread && kStoreThreads), spare_(&batches_[1]), open_(&batches_[0]) {
  // Slots made and touched now, so that early sets neither grow a batch nor fault its pages in.
  for (Batch& b : batches_) b.entries.resize(kBatchSlots);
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
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  } else {
    drainHere(true);
  }
  if (checkpointer_) checkpointer_->stop();
  sqlite3_wal_hook(db_.get(), nullptr, nullptr);
}

void StoreWriter::Batch::add(std::string_view key, const PrefValue& value) {
  const size_t keyHash = std::hash<std::string_view>{}(key);
  for (size_t i = size; i-- > 0;) {
    if (entries[i].keyHash == keyHash && entries[i].key == key) {
      entries[i].value = value;
      return;
    }
  }
  if (size == entries.size()) entries.emplace_back();
  Entry& e = entries[size++];
  e.key.assign(key);
  e.keyHash = keyHash;
  e.value = value;
}

void StoreWriter::submit(std::string_view key, const PrefValue& value) {
  if (!upsert_) return;
  inSet_.store(true);
  open_.load()->add(key, value);
  inSet_.store(false, std::memory_order_release);
  hasSets_.store(true, std::memory_order_release);
}

void StoreWriter::submitAll(const std::vector<std::pair<std::string, PrefValue>>& values) {
  if (!upsert_ || values.empty()) return;
  // One batch for all of them: the writer commits a batch in one transaction.
  inSet_.store(true);
  Batch* open = open_.load();
  for (const auto& [key, value] : values) open->add(key, value);
  inSet_.store(false, std::memory_order_release);
  hasSets_.store(true, std::memory_order_release);
}

StoreWriter::Batch& StoreWriter::take() {
  Batch* full = open_.exchange(spare_);
  // A set that read open_ before the swap may still be writing into the batch taken.
  while (inSet_.load()) std::this_thread::yield();
  spare_ = nullptr;
  return *full;
}

void StoreWriter::giveBack(Batch& batch) {
  batch.size = 0;
  spare_ = &batch;
}

void StoreWriter::request(uint64_t& wanted, const uint64_t& done) {
  std::unique_lock lock(mutex_);
  const uint64_t target = ++wanted;
  wake_.notify_one();
  done_.wait(lock, [&] { return done >= target; });
}

void StoreWriter::waitForWrites() {
  if (!upsert_) return;
  if (!threaded_) return drainHere(false);
  request(flushWanted_, flushDone_);
}

void StoreWriter::save() {
  if (!upsert_) return;
  if (!threaded_) return drainHere(true);
  request(saveWanted_, saveDone_);
}

void StoreWriter::pump() {
  if (!upsert_) return;
  if (!threaded_) return drainHere(false);
  // At most one call a frame, and only to a writer that looks seldom: a busy one finds the
  // sets by itself within kBusyPoll.
  if (hasSets_.load(std::memory_order_relaxed) && idle_.load(std::memory_order_relaxed) && idle_.exchange(false)) {
    {
      std::lock_guard lock(mutex_);
      called_ = true;
    }
    wake_.notify_one();
  }
}

void StoreWriter::drainHere(bool durable) {
  if (!upsert_) return;
  Batch& batch = take();
  hasSets_.store(false, std::memory_order_relaxed);
  commit(batch);
  giveBack(batch);
  // Without a checkpointer thread, the log is copied back at these quiet moments.
  if (!checkpointer_ && !durable && walFrames_ >= WalCheckpointer::kWakeFrames) {
    if (sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
      walFrames_ = 0;
  }
  if (durable) makeDurable();
}

void StoreWriter::run() {
  using Clock = std::chrono::steady_clock;
  Clock::time_point lastSets = Clock::now();
  Clock::time_point lastTry = lastSets;
  std::unique_lock lock(mutex_);
  for (;;) {
    // Read before the batch is taken: every set made before a request is in that batch or
    // in one committed earlier.
    const uint64_t flushUpto = flushWanted_;
    const uint64_t saveUpto = saveWanted_;
    const bool stop = stopping_;
    called_ = false;
    lock.unlock();

    const Clock::time_point now = Clock::now();
    const bool sets = hasSets_.exchange(false, std::memory_order_acquire);
    const bool asked = flushUpto > flushDone_ || saveUpto > saveDone_ || stop;
    if (sets) lastSets = now;
    if (sets || asked || (failing_ && now - lastTry >= kRetry)) {
      Batch& batch = take();
      commit(batch);
      giveBack(batch);
      lastTry = now;
    }
    if (saveUpto > saveDone_ || stop) makeDurable();

    lock.lock();
    if (asked) {
      flushDone_ = flushUpto;
      saveDone_ = saveUpto;
      done_.notify_all();
    }
    if (stop) return;
    const bool busy = Clock::now() - lastSets < kBusyFor;
    idle_.store(!busy, std::memory_order_relaxed);
    wake_.wait_for(lock, busy ? kBusyPoll : kIdlePoll,
                   [&] { return called_ || stopping_ || flushWanted_ > flushDone_ || saveWanted_ > saveDone_; });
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

void StoreWriter::commit(const Batch& batch) {
  if (batch.size == 0 && pending_.empty()) return;
  std::unique_lock<std::mutex> guard;
  if (checkpointer_) guard = checkpointer_->writeGuard();
  int rc = step(begin_.get());
  if (rc == SQLITE_DONE) {
    for (auto it = pending_.begin(); it != pending_.end() && rc == SQLITE_DONE; ++it) rc = writeRow(it->first, it->second);
    for (size_t i = 0; i < batch.size && rc == SQLITE_DONE; ++i) rc = writeRow(batch.entries[i].key, batch.entries[i].value);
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
  std::string firstKey = batch.size > 0 ? batch.entries[0].key : pending_.begin()->first;
  for (size_t i = 0; i < batch.size; ++i) pending_.insert_or_assign(batch.entries[i].key, batch.entries[i].value);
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
    commit(Batch{});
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
