/*
 * Answers reads from an in-memory map and passes sets on to a StoreWriter. Opening fills the map
 * from the file first and creates the writer after that, so stored values can be read even when
 * the file cannot be written. A set changes the map, then submits the same value. A null writer
 * means memory only: sets still change the map, while saves and waits return at once. Nothing here
 * locks the map, so a set must not overlap another call on the same store.
 */
#include "engine/store/settings_store.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/store/prefs_file.h"
#include "engine/store/store_writer.h"

namespace eng {

struct SettingsStore::Impl {
  std::map<std::string, PrefValue, std::less<>> cache;
  std::string path;  // empty unless persistent
  int schemaVersion = kSchemaVersion;
  std::unique_ptr<StoreWriter> writer;

  void open(const std::string& dataDir, const StoreOptions& options);
  void reportWriter();

  // Looks up by view first, so a key already present needs no new string. A new key starts as Int
  // 0, and the caller must fill in its type and value.
  PrefValue& slot(std::string_view key) {
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(std::string(key), PrefValue{}).first;
    return it->second;
  }
  void persist(std::string_view key, const PrefValue& value) {
    if (!writer) return;
    writer->submit(key, value);
    if (writer->hasReports()) reportWriter();
  }
};

void SettingsStore::Impl::open(const std::string& dataDir, const StoreOptions& options) {
  PrefsFile file = openPrefsFile(dataDir);
  // Taken before the db check, because a file that could only be read still supplies values.
  cache = std::move(file.values);
  schemaVersion = file.schemaVersion;
  if (!file.db) return;
  path = file.path;
  writer = std::make_unique<StoreWriter>(std::move(file.db), path, file.created, options.writerThread);
  if (!writer->ready()) {
    // The reports live in the writer, so they must be logged before it is destroyed.
    reportWriter();
    writer.reset();
    path.clear();
    return;
  }
  if (file.valuesToWrite) {
    std::vector<std::pair<std::string, PrefValue>> all(cache.begin(), cache.end());
    // A single batch is one transaction, so the new file receives the carried-over values together
    // or not at all.
    writer->submitAll(all);
  }
  reportWriter();
}

void SettingsStore::Impl::reportWriter() {
  for (StoreReport& r : writer->takeReports()) Log::write(r.level, r.text);
}

SettingsStore::SettingsStore(std::string dataDir, StoreOptions options) : impl_(std::make_unique<Impl>()) {
  try {
    impl_->open(dataDir, options);
  } catch (const std::exception& e) {
    // open() may have set the path or writer before throwing; clearing both keeps path() and
    // persistent() in agreement. Values already loaded stay readable.
    impl_->writer.reset();
    impl_->path.clear();
    logError("settings store in ", dataDir, " failed to open (", e.what(),
             "); settings are kept in memory this session");
  }
}

SettingsStore::~SettingsStore() {
  if (!impl_->writer) return;
  try {
    impl_->writer.reset();  // commits, makes durable and stops
  } catch (...) {
    // Nothing useful is left to do while being destroyed.
  }
}

bool SettingsStore::hasKey(std::string_view key) const { return impl_->cache.contains(key); }

int32_t SettingsStore::getInt(std::string_view key, int32_t defaultValue) const {
  auto it = impl_->cache.find(key);
  return it != impl_->cache.end() && it->second.type == PrefType::Int ? it->second.i : defaultValue;
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return defaultValue;
  if (it->second.type == PrefType::Float) return it->second.f;
  // Ints beyond 2^24 may round: 16777217 reads back as 16777216.
  if (it->second.type == PrefType::Int) return static_cast<float>(it->second.i);
  return defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = impl_->cache.find(key);
  return it != impl_->cache.end() && it->second.type == PrefType::String ? it->second.s : std::string(defaultValue);
}

std::optional<PrefValue> SettingsStore::get(std::string_view key) const {
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return std::nullopt;
  return it->second;
}

void SettingsStore::setInt(std::string_view key, int32_t value) {
  PrefValue& slot = impl_->slot(key);
  slot.type = PrefType::Int;
  slot.i = value;
  // Resetting the unused fields keeps PrefValue's memberwise equality honest: "a" overwritten by 5
  // equals a fresh Int 5.
  slot.f = 0;
  slot.s.clear();
  impl_->persist(key, slot);
}

void SettingsStore::setFloat(std::string_view key, float value) {
  PrefValue& slot = impl_->slot(key);
  slot.type = PrefType::Float;
  slot.i = 0;
  slot.f = value;
  slot.s.clear();
  impl_->persist(key, slot);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
  PrefValue& slot = impl_->slot(key);
  slot.type = PrefType::String;
  slot.i = 0;
  slot.f = 0;
  slot.s.assign(value);
  impl_->persist(key, slot);
}

// The cache changes even without a writer. If a key is repeated, its last value wins in both the
// cache and the batch.
void SettingsStore::setIntsAtomically(const std::vector<std::pair<std::string, int32_t>>& values) {
  std::vector<std::pair<std::string, PrefValue>> rows;
  rows.reserve(values.size());
  for (const auto& [key, value] : values) {
    PrefValue& slot = impl_->slot(key);
    slot.type = PrefType::Int;
    slot.i = value;
    slot.f = 0;
    slot.s.clear();
    rows.emplace_back(key, slot);
  }
  if (!impl_->writer) return;
  impl_->writer->submitAll(rows);
  if (impl_->writer->hasReports()) impl_->reportWriter();
}

void SettingsStore::save() {
  if (!impl_->writer) return;
  impl_->writer->save();
  // The writer has finished by now, so a failure during this save is already queued for logging.
  impl_->reportWriter();
}

void SettingsStore::waitForWrites() {
  if (!impl_->writer) return;
  impl_->writer->waitForWrites();
  impl_->reportWriter();
}

void SettingsStore::endOfFrame() {
  if (!impl_->writer) return;
  impl_->writer->pump();
  if (impl_->writer->hasReports()) impl_->reportWriter();
}

// This is the live cache, not a snapshot: later sets show through the reference.
const std::map<std::string, PrefValue, std::less<>>& SettingsStore::all() const { return impl_->cache; }

const std::string& SettingsStore::path() const { return impl_->path; }

int SettingsStore::schemaVersion() const { return impl_->schemaVersion; }

bool SettingsStore::persistent() const { return impl_->writer != nullptr; }

}  // namespace eng
