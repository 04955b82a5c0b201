// Copies the settings file's write-ahead log back into the database on a thread of its
// own, with its own connection, so that a set never waits for a checkpoint (one can take
// a whole frame). PASSIVE checkpoints never block writers; they run when the log has grown
// by kWakeFrames since the last one or, if anything was written, every kPeriod.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/store/sqlite_util.h"

namespace eng {

class WalCheckpointer {
 public:
  static constexpr int kWakeFrames = 256;
  static constexpr std::chrono::milliseconds kPeriod{2000};
  // Keeps a log that cannot be restarted (another process reading) from waking us per commit.
  static constexpr std::chrono::milliseconds kMinGap{10};
  // A writer restarts the log from its start only when every frame has been copied, which a
  // burst of sets never allows: frames arrive while each checkpoint runs. Past this many
  // frames (2 MB with the store's 1 KB pages) writes are held back for one short final
  // pass so the log restarts.
  // It stays well below 4062 frames, where SQLite's shared-memory index grows by a segment
  // and the writer stalls for milliseconds while the file is extended.
  static constexpr int kRestartFrames = 2000;
  // Syncs of the log before that held pass, each shorter than the one before.
  static constexpr int kLogPreSyncs = 4;

  // Opens its connection to dbPath and starts the thread; when that fails, takeError() says why.
  explicit WalCheckpointer(const std::string& dbPath);
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Ends the thread after any checkpoint in progress; idempotent.
  void stop();

  // From the writer's WAL hook after each commit: atomics only, never blocks.
  void walGrew(int walFrames);

  // The writer holds this around each write or transaction. It is uncontended except
  // during the final pass of a log restart.
  std::unique_lock<std::mutex> writeGuard();

  // Held while a checkpoint runs. Two checkpoints at once make one fail with SQLITE_BUSY
  // at once (no busy wait), so save() holds this around its own.
  std::mutex& checkpointMutex() { return checkpointMutex_; }

  // The first failure since the last call, empty if none. The engine log is not
  // thread-safe, so the owner reports it from its own thread.
  std::string takeError();

 private:
  void run();
  void checkpointOnce();
  int passive();
  void restartLog();
  void recordError(std::string text);

  std::string walPath_;
  sql::DbPtr db_;
  std::thread thread_;
  std::mutex wakeMutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::atomic<bool> dirty_{false};
  std::atomic<bool> wakeRequested_{false};
  std::atomic<int> walFrames_{0};         // log size after the latest commit
  std::atomic<int> checkpointedFrames_{0};  // log size at the latest checkpoint
  std::mutex checkpointMutex_;

  std::mutex writeMutex_;
  std::atomic<bool> holdWrites_{false};
  std::mutex holdMutex_;
  std::condition_variable writesReleased_;

  std::mutex errorMutex_;
  std::string error_;
};

}  // namespace eng
