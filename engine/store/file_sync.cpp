/*
 * Flushes a file or its folder through one helper that opens the path read-only, syncs it and
 * reports whether both steps worked; without POSIX calls the helper simply returns false.
 */
#include "engine/store/file_sync.h"

#include <filesystem>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define LR_HAVE_POSIX_SYNC 1
#endif

namespace eng {
namespace {

#ifdef LR_HAVE_POSIX_SYNC
bool syncPath(const std::string& path, bool dataOnly) {
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
#if defined(__APPLE__)
  (void)dataOnly;
  bool ok = ::fsync(fd) == 0;
#else
  bool ok = (dataOnly ? ::fdatasync(fd) : ::fsync(fd)) == 0;
#endif
  ::close(fd);
  return ok;
}
#else
bool syncPath(const std::string&, bool) { return false; }
#endif

}  // namespace

bool syncFileData(const std::string& path) { return syncPath(path, true); }

bool syncParentFolder(const std::string& filePath) {
  std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
  // A bare name such as "a.db" has an empty parent, which means the current folder.
  return syncPath(folder.empty() ? "." : folder.string(), false);
}

}  // namespace eng
