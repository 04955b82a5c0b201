// The engine log: info, warning and error lines to standard error, to a log file in the
// data folder, and to an in-memory list that the headless runner dumps and tests read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/text.h"

namespace eng {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void write(LogLevel level, std::string_view text);

  // Opens (appends to) a log file; lines go there as well as to stderr.
  // A file of kMaxLogFileBytes or more is first renamed to <path>.1, replacing the one before.
  static constexpr uintmax_t kMaxLogFileBytes = 1 << 20;
  static void openFile(const std::string& path);
  static void closeFile();
  static void setEcho(bool toStderr);

  // Lines written since the last take, for dumps and tests.
  static std::vector<LogLine> take();
  static const std::vector<LogLine>& pending();
  static void clear();
  static int errorCount();
};

template <class... Ts>
void logInfo(const Ts&... parts) { Log::write(LogLevel::Info, cat(parts...)); }
template <class... Ts>
void logWarning(const Ts&... parts) { Log::write(LogLevel::Warning, cat(parts...)); }
template <class... Ts>
void logError(const Ts&... parts) { Log::write(LogLevel::Error, cat(parts...)); }

}  // namespace eng
