// Flushing files and folders to the disk outside SQLite, where the store needs it. No-ops
// where the platform has no POSIX calls.
#pragma once

#include <string>

namespace eng {

// fdatasync of an existing file; false if it cannot be opened or synced.
bool syncFileData(const std::string& path);

// Makes a new file's directory entry durable by syncing the folder that holds it.
bool syncParentFolder(const std::string& filePath);

}  // namespace eng
