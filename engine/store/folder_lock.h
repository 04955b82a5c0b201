// One copy of the game per data folder: an advisory lock on <folder>/instance.lock, held for
// as long as the object lives (the process's life, for the game). The operating system lets
// go of it when the process ends, however it ends, so a crash never leaves the folder locked.
#pragma once

#include <string>

namespace eng {

class FolderLock {
 public:
  static constexpr const char* kFileName = "instance.lock";
  enum class State {
    Held,        // ours
    Busy,        // another process kept it for the whole wait
    Unavailable  // no lock file can be made or opened here (a read-only folder); run without one
  };

  // Waits up to waitMs for another process to let go: a copy that is closing, or one that
  // started at the same moment.
  FolderLock(const std::string& folder, int waitMs);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  const std::string& path() const { return path_; }
  // Busy: the holder's process id as it wrote it (0 if unknown). Unavailable: why.
  long holderPid() const { return holderPid_; }
  const std::string& error() const { return error_; }

 private:
  std::string path_;
  int fd_ = -1;
  State state_ = State::Unavailable;
  long holderPid_ = 0;
  std::string error_;
};

}  // namespace eng
