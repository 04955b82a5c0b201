#include "engine/store/folder_lock.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#define LR_HAVE_FLOCK 1
#endif

namespace eng {

FolderLock::FolderLock(const std::string& folder, int waitMs)
    : path_((std::filesystem::path(folder) / kFileName).string()) {
#if defined(LR_HAVE_FLOCK) && !defined(__EMSCRIPTEN__)
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A read-only folder may still hold a lock file from before; a shared reader can lock it.
  if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = std::strerror(errno);
    return;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) break;
    if (errno != EWOULDBLOCK && errno != EINTR) {
      error_ = std::strerror(errno);
      ::close(fd_);
      fd_ = -1;
      return;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      char text[32] = {};
      ssize_t n = ::pread(fd_, text, sizeof text - 1, 0);
      if (n > 0) holderPid_ = std::strtol(text, nullptr, 10);
      ::close(fd_);
      fd_ = -1;
      state_ = State::Busy;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  state_ = State::Held;
  // The holder's id, for the message a second copy shows; nothing depends on it.
  std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
  if (::ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
  }
#else
  (void)waitMs;
  state_ = State::Held;  // one page, one game: nothing to share the folder with
#endif
}

FolderLock::~FolderLock() {
#if defined(LR_HAVE_FLOCK) && !defined(__EMSCRIPTEN__)
  if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
#endif
}

}  // namespace eng
