/*
 * Keeps one process-wide log state and sends each line to the pending list, to standard error
 * while echo is on, and to the log file while one is open. take hands over the pending lines but
 * leaves the error count running; clear resets both.
 */
#include "engine/core/log.h"

#include <filesystem>
#include <system_error>

namespace eng {
namespace {
struct LogState {
  std::vector<LogLine> lines;
  std::FILE* file = nullptr;
  bool echo = true;
  int errors = 0;
};
LogState& state() {
  static LogState s;
  return s;
}
// Keeps a runaway loop from eating memory when nobody takes the lines.
constexpr size_t kMaxPending = 20000;
}  // namespace

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::write(LogLevel level, std::string_view text) {
  auto& s = state();
  if (level == LogLevel::Error) ++s.errors;
  // At 20000 pending lines the oldest 10000 go in one step, so the cost of shifting the list is
  // not paid on every write.
  if (s.lines.size() >= kMaxPending) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxPending / 2);
  s.lines.push_back({level, std::string(text)});
  const char* tag = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
  // The length is passed explicitly because a string_view need not end in a zero byte.
  if (s.echo) std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
  if (s.file) {
    std::fprintf(s.file, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    std::fflush(s.file);
  }
}

void Log::openFile(const std::string& path) {
  closeFile();
  // One earlier generation is kept beside it, so the file never grows without end.
  std::error_code ec;
  // For a missing file, file_size returns the largest possible value and sets ec, so the size test
  // alone would pass; !ec prevents the rename.
  if (std::filesystem::file_size(path, ec) >= kMaxLogFileBytes && !ec) {
    std::filesystem::rename(path, path + ".1", ec);
  }
  state().file = std::fopen(path.c_str(), "a");
  if (!state().file) write(LogLevel::Warning, cat("cannot open log file ", path, "; logging to stderr only"));
}

void Log::closeFile() {
  if (state().file) std::fclose(state().file);
  state().file = nullptr;
}

void Log::setEcho(bool toStderr) { state().echo = toStderr; }

std::vector<LogLine> Log::take() {
  std::vector<LogLine> out;
  out.swap(state().lines);
  return out;
}

const std::vector<LogLine>& Log::pending() { return state().lines; }

void Log::clear() {
  state().lines.clear();
  state().errors = 0;
}

int Log::errorCount() { return state().errors; }

}  // namespace eng
