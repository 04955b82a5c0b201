// The settings store: a persistent map from keys to 32-bit ints, 32-bit floats or strings.
// One SQLite file in the per-user data folder, one row per key with its type, a cache in
// memory so reads cost nothing. A set changes the cache and hands the write to a writer
// thread (store_writer.h), so it never waits on SQLite or the disk; the write reaches the
// file's log within milliseconds, which keeps it across a crash of the game. save() makes
// everything durable and waits (the game calls it when paused, sent to the background or
// closed; closing the store does it too).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

enum class PrefType { Int = 0, Float = 1, String = 2 };

struct PrefValue {
  PrefType type = PrefType::Int;
  int32_t i = 0;
  float f = 0;
  std::string s;
  bool operator==(const PrefValue&) const = default;
};

struct StoreOptions {
  // False commits on the caller's thread at endOfFrame(), as builds without threads do.
  bool writerThread = true;
};

class SettingsStore {
 public:
  static constexpr int kSchemaVersion = 1;
  static constexpr const char* kFileName = "prefs.db";

  // Opens or creates <dataDir>/prefs.db. An empty dataDir keeps the store in memory only.
  // A file that is not a database or is corrupt is moved aside with one log line and a
  // fresh store starts; one that cannot be written is shown read-only (or, when only its
  // header refuses writes, moved aside with its values carried over); the constructor never
  // throws.
  explicit SettingsStore(std::string dataDir, StoreOptions options = {});
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool hasKey(std::string_view key) const;
  // A get returns the default when the key is absent or holds another type, except that a
  // float read of an int key returns that int as a float.
  int32_t getInt(std::string_view key, int32_t defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string getString(std::string_view key, std::string_view defaultValue = "") const;
  std::optional<PrefValue> get(std::string_view key) const;

  // A set that cannot reach the file (another process holding it past a few seconds, a
  // full disk) is logged once and kept; the writer tries again every second and at save().
  void setInt(std::string_view key, int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  // Writes several ints in one transaction (all or none), for values that belong together.
  void setIntsAtomically(const std::vector<std::pair<std::string, int32_t>>& values);

  // Makes every set so far durable on disk; waits.
  void save();
  // Waits until every set so far is in the file (or has failed and been logged).
  void waitForWrites();
  // Once a frame: logs what the writer reported and, without a writer thread, commits.
  void endOfFrame();

  // Every key, sorted, for dumps.
  const std::map<std::string, PrefValue, std::less<>>& all() const;
  // Empty for an in-memory store.
  const std::string& path() const;
  // kSchemaVersion, or the version of a file from a newer build that the store refused.
  int schemaVersion() const;
  // False when the store does not write its file (see the log); the values shown may
  // still be the stored ones, from a file that could only be read.
  bool persistent() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
