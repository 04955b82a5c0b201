// Writes the settings store's sets to its SQLite file away from the game: a set is held in
// memory and a writer thread commits what is held in order, one transaction per batch, so
// the game thread never waits on SQLite or the disk. Where there are no threads (a browser
// build without pthreads) the same batch is committed on the caller's thread by pump(), which
// the engine calls at the end of each frame.
//
// A set costs the game thread no lock, no system call and, once its key has been seen, no
// allocation: it writes into the open batch, and the writer swaps that batch for an empty
// one when it looks: every kBusyPoll while sets come, at least every kIdlePoll when they do
// not, and at once when a frame ends with sets waiting for an idle writer.
//
// Durability: a set reaches the write-ahead log within milliseconds, which keeps it across a
// crash of the game; save() also checkpoints and syncs, which keeps it across a crash of the
// system.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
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
  static constexpr std::chrono::milliseconds kRetry{1000};
  // How often the writer looks for sets while they come; after kBusyFor without any it looks
  // only every kIdlePoll. Either keeps a set's way to the file far under 100 ms.
  static constexpr std::chrono::milliseconds kBusyPoll{4};
  static constexpr std::chrono::milliseconds kBusyFor{250};
  static constexpr std::chrono::milliseconds kIdlePoll{50};
  // Keys a batch holds before it grows: more than the game has.
  static constexpr size_t kBatchSlots = 256;

  // Takes over an open, checked connection; useThread is ignored without threads.
  StoreWriter(sql::DbPtr db, std::string path, bool folderNeedsSync, bool useThread);
  // Commits what is held, makes it durable and stops.
  ~StoreWriter();
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  // Never waits: no lock, no system call. Values of one submitAll land in one transaction.
  // Called from one thread (the game's), as are the calls below.
  void submit(std::string_view key, const PrefValue& value);
  void submitAll(const std::vector<std::pair<std::string, PrefValue>>& values);

  // Waits until everything submitted so far is committed or has failed (and been reported).
  void waitForWrites();
  // waitForWrites, then copies the log into the database and syncs it; waits.
  void save();
  // Once a frame: calls an idle writer when sets wait; without a thread, commits them now.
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
    size_t keyHash = 0;  // looked at before the key, as a batch is searched at every set
    PrefValue value;
  };
  // Sets not yet committed. Its slots are reused rather than freed, so their strings keep
  // their capacity and the steady state allocates nothing.
  struct Batch {
    std::vector<Entry> entries;
    size_t size = 0;
    // A key set again before the writer took it replaces its waiting value: a batch stays
    // as small as the number of keys.
    void add(std::string_view key, const PrefValue& value);
  };

  // The taker's side (the writer thread, or the game thread without one): swaps the open
  // batch for the spare one once a set writing into it has finished. Hand it back with
  // giveBack() after committing it.
  Batch& take();
  void giveBack(Batch& batch);
  void run();
  void request(uint64_t& wanted, const uint64_t& done);
  // Commits one batch with whatever earlier failures left pending.
  void commit(const Batch& batch);
  void makeDurable();
  // Takes and commits on this thread: the threadless form.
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

  // The taker's own.
  std::map<std::string, PrefValue, std::less<>> pending_;  // failed and not yet written
  bool failing_ = false;
  int walFrames_ = 0;  // the log's size after the latest commit
  Batch* spare_;

  // Between the game thread and the taker, without a lock: a set marks itself in inSet_
  // before it reads open_, and the taker, having swapped open_, waits for a set that read
  // the old batch to finish (nanoseconds), so it is the writer that waits, never the game.
  Batch batches_[2];
  std::atomic<Batch*> open_;
  std::atomic<bool> inSet_{false};
  std::atomic<bool> hasSets_{false};
  std::atomic<bool> idle_{false};  // the writer looks only every kIdlePoll

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  bool called_ = false;  // pump() found sets waiting for an idle writer
  uint64_t flushWanted_ = 0;
  uint64_t flushDone_ = 0;
  uint64_t saveWanted_ = 0;
  uint64_t saveDone_ = 0;
  bool stopping_ = false;
  std::thread thread_;

  std::mutex reportMutex_;
  std::vector<StoreReport> reports_;
  std::atomic<bool> reportsWaiting_{false};
};

}  // namespace eng
