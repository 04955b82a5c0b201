// The settings store: a persistent map from keys to 32-bit ints, 32-bit floats or strings.
// One SQLite file in the per-user data folder, one row per key with its type, a cache in
// memory so reads cost nothing, every set written at once. A set never waits for a WAL
// checkpoint: checkpoints run on a background thread, and save() makes everything durable
// (the game calls it when paused, sent to the background or closed).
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

class SettingsStore {
 public:
  static constexpr int kSchemaVersion = 1;
  static constexpr const char* kFileName = "prefs.db";

  // Opens or creates <dataDir>/prefs.db. An empty dataDir keeps the store in memory only.
  // A file that is not a database or is corrupt is moved aside with one log line and a
  // fresh store starts; the constructor never throws.
  explicit SettingsStore(std::string dataDir);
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
  // full disk) is logged once and kept in memory; later sets do not wait, and the next
  // write that succeeds, or save(), writes it.
  void setInt(std::string_view key, int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  // Writes several ints in one transaction (all or none), for values that belong together.
  void setIntsAtomically(const std::vector<std::pair<std::string, int32_t>>& values);

  // Makes every set so far durable on disk.
  void save();

  // Every key, sorted, for dumps.
  const std::map<std::string, PrefValue, std::less<>>& all() const;
  // Empty for an in-memory store.
  const std::string& path() const;
  // kSchemaVersion, or the version of a file from a newer build that the store refused.
  int schemaVersion() const;
  // False when the store could not use its file and runs from memory (see the log).
  bool persistent() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
