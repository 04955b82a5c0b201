// Writes the settings store's sets to its SQLite file away from the game: a set is queued
// and a writer thread commits the queue in order, one transaction per batch, so the game
// thread never waits on SQLite or the disk. Where there are no threads (a browser build
// without pthreads) the same queue is committed on the caller's thread by pump(), which the
// engine calls at the end of each frame.
//
// Durability: a queued set reaches the write-ahead log within milliseconds, which keeps it
// across a crash of the game; save() also checkpoints and syncs, which keeps it across a
// crash of the system.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "engine/store/sqlite_util.h"
#include "engine/store/store_threads.h"

namespace eng {

class WalCheckpointer;

struct StoreReport {
  LogLevel level;
  std::string text;
};

class StoreWriter {
 public:
  // While writes fail, the pending ones are tried again this often.
  static constexpr int kRetryMs = 1000;

  // Takes over an open, checked connection; useThread is ignored without threads.
  StoreWriter(sql::DbPtr db, std::string path, bool folderNeedsSync, bool useThread);
  // Commits what is queued, makes it durable and stops.
  ~StoreWriter();
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  // Never waits on SQLite or the disk. Values of one submitAll land in one transaction.
  void submit(std::string_view key, const PrefValue& value);
  void submitAll(const std::vector<std::pair<std::string, PrefValue>>& values);

  // Waits until everything submitted so far is committed or has failed (and been reported).
  void waitForWrites();
  // waitForWrites, then copies the log into the database and syncs it; waits.
  void save();
  // Once a frame: hands over sets the writer was too busy to take; without a thread,
  // commits the queue now.
  void pump();

  // Lines for the engine log, which belongs to the game thread.
  bool hasReports() const { return reportsWaiting_.load(std::memory_order_acquire); }
  std::vector<StoreReport> takeReports();

  bool threaded() const { return threaded_; }
  // False when the connection could not prepare its writes (reported).
  bool ready() const { return upsert_ != nullptr; }

 private:
  struct Entry {
    std::string key;
    PrefValue value;
  };

  static void coalesce(std::vector<Entry>& into, std::string_view key, const PrefValue& value);
  void hold(std::string_view key, const PrefValue& value);
  void handOver(bool mayWait);
  void run();
  // Commits one batch with whatever earlier failures left pending.
  void commit(std::vector<Entry>& batch);
  void makeDurable();
  // Runs the queue on this thread: the threadless form, and the end of the threaded one.
  void drainHere(bool durable);
  int writeRow(std::string_view key, const PrefValue& value);
  void report(LogLevel level, std::string text);
  static int onWalCommit(void* self, sqlite3*, const char*, int walFrames);

  sql::DbPtr db_;
  std::string path_;
  bool folderNeedsSync_;
  bool threaded_;
  sql::StmtPtr upsert_, begin_, commit_, rollback_;
  std::unique_ptr<WalCheckpointer> checkpointer_;

  // Written by the writer only.
  std::map<std::string, PrefValue, std::less<>> pending_;  // failed and not yet written
  bool failing_ = false;
  int walFrames_ = 0;  // the log's size after the latest commit

  // The game thread's own: sets not yet handed to the writer.
  std::vector<Entry> held_;
  uint64_t heldBatches_ = 0;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<Entry> queue_;
  uint64_t submitted_ = 0;  // batches handed over
  uint64_t finished_ = 0;   // batches committed or failed
  uint64_t saveWanted_ = 0;
  uint64_t saveDone_ = 0;
  bool stopping_ = false;
  std::thread thread_;

  std::mutex reportMutex_;
  std::vector<StoreReport> reports_;
  std::atomic<bool> reportsWaiting_{false};
};

}  // namespace eng
