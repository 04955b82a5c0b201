#include "engine/store/wal_checkpointer.h"

#include "engine/core/text.h"
#include "engine/store/file_sync.h"

namespace eng {

WalCheckpointer::WalCheckpointer(const std::string& dbPath) : walPath_(dbPath + "-wal") {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(dbPath.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  db_.reset(raw);
  // A connection opens the log only on its first read; a checkpoint before that does nothing.
  if (rc == SQLITE_OK) rc = sql::exec(db_.get(), "PRAGMA wal_autocheckpoint=0; SELECT 1 FROM sqlite_schema LIMIT 1");
  if (rc != SQLITE_OK) {
    recordError(cat("cannot open a second connection to ", dbPath, " for background checkpoints: ",
                    sql::describe(db_.get(), rc), "; the log grows until the next save"));
    db_.reset();
    return;
  }
  thread_ = std::thread([this] { run(); });
}

WalCheckpointer::~WalCheckpointer() { stop(); }

void WalCheckpointer::stop() {
  {
    std::lock_guard lock(wakeMutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void WalCheckpointer::walGrew(int walFrames) {
  // A log that restarted grows from its start again, so its growth counts from zero.
  if (walFrames < walFrames_.exchange(walFrames, std::memory_order_relaxed))
    checkpointedFrames_.store(0, std::memory_order_relaxed);
  dirty_.store(true, std::memory_order_relaxed);
  int base = checkpointedFrames_.load(std::memory_order_relaxed);
  int grown = walFrames >= base ? walFrames - base : walFrames;  // smaller: a checkpoint from before the restart
  // Notifying without the lock can miss a thread that is just about to wait; it then
  // wakes at the end of its period instead, which is fine for housekeeping.
  if (grown >= kWakeFrames && !wakeRequested_.exchange(true)) wake_.notify_one();
}

std::unique_lock<std::mutex> WalCheckpointer::writeGuard() {
  if (holdWrites_.load(std::memory_order_acquire)) {
    std::unique_lock lock(holdMutex_);
    writesReleased_.wait(lock, [this] { return !holdWrites_.load(); });
  }
  return std::unique_lock(writeMutex_);
}

std::string WalCheckpointer::takeError() {
  std::lock_guard lock(errorMutex_);
  std::string out;
  out.swap(error_);
  return out;
}

void WalCheckpointer::recordError(std::string text) {
  std::lock_guard lock(errorMutex_);
  if (error_.empty()) error_ = std::move(text);
}

void WalCheckpointer::run() {
  std::unique_lock lock(wakeMutex_);
  while (!stopping_) {
    wake_.wait_for(lock, kPeriod, [this] { return stopping_ || wakeRequested_.load(); });
    if (stopping_) break;
    wakeRequested_.store(false);
    if (!dirty_.exchange(false)) continue;
    lock.unlock();
    checkpointOnce();
    lock.lock();
    wake_.wait_for(lock, kMinGap, [this] { return stopping_; });
  }
}

void WalCheckpointer::checkpointOnce() {
  std::lock_guard lock(checkpointMutex_);
  if (walFrames_.load(std::memory_order_relaxed) >= kRestartFrames) {
    restartLog();
  } else {
    passive();
  }
}

int WalCheckpointer::passive() {
  int logFrames = 0;
  int copiedFrames = 0;
  int rc = sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
  if (rc == SQLITE_OK) checkpointedFrames_.store(logFrames, std::memory_order_relaxed);
  // Whatever is left in the log is tried again at the next period: busy means another
  // process is checkpointing, a reader can hold frames back, and a failure may pass (a full
  // disk). A failure is worth a line too. Clearing dirty_ here instead would leave the log
  // uncopied until the next commit, which may never come.
  if (rc != SQLITE_OK || copiedFrames < logFrames) dirty_.store(true);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) recordError(cat("background checkpoint failed: ", sql::describe(db_.get(), rc)));
  return rc;
}

void WalCheckpointer::restartLog() {
  // Syncing the log is the slow part, so it happens while writes still run: each sync
  // covers what arrived during the one before, so a few of them leave the held pass a
  // near-clean log. Copying is cheap, the settings being a few pages rewritten many times.
  for (int i = 0; i < kLogPreSyncs; ++i) syncFileData(walPath_);
  {
    std::lock_guard hold(holdMutex_);
    holdWrites_.store(true);
  }
  {
    std::lock_guard writesHeld(writeMutex_);
    passive();
  }
  {
    std::lock_guard hold(holdMutex_);
    holdWrites_.store(false);
  }
  writesReleased_.notify_all();
}

}  // namespace eng
