/*
 * Stores bools and bool arrays as int entries, since the settings store is given ints here. Array
 * writers and readers share the two key helpers and the length limit, so an array that was
 * accepted for writing can also be read back.
 */
#include "engine/store/prefs_ext.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"

namespace eng::prefs_ext {
namespace {

// A hand-edited or damaged length must not turn one read into a long hang.
constexpr int32_t kMaxBoolArrayLength = 1 << 16;

std::string lengthKey(std::string_view key) { return cat(key, ".length"); }
std::string elementKey(std::string_view key, size_t index) { return cat(key, "[", index, "]"); }

}  // namespace

void setBool(SettingsStore& store, std::string_view key, bool value) { store.setInt(key, value ? 1 : 0); }

bool getBool(const SettingsStore& store, std::string_view key, bool defaultValue) {
  std::optional<PrefValue> value = store.get(key);
  // An entry of another type reads as the default, and any non-zero int, such as 7, reads as true.
  return value && value->type == PrefType::Int ? value->i != 0 : defaultValue;
}

void setBoolArray(SettingsStore& store, std::string_view key, const std::vector<bool>& values) {
  if (values.size() > static_cast<size_t>(kMaxBoolArrayLength)) {
    logError("bool array '", key, "' has ", values.size(), " elements, more than the ", kMaxBoolArrayLength,
             " the settings store keeps; not stored");
    return;
  }
  // Length and elements go in together so a reader cannot meet a new length with old elements.
  // Shrinking from 5 to 3 removes nothing here, but [3] and [4] then lie beyond the length and are
  // not read.
  std::vector<std::pair<std::string, int32_t>> entries;
  entries.reserve(values.size() + 1);
  entries.emplace_back(lengthKey(key), static_cast<int32_t>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) entries.emplace_back(elementKey(key, i), values[i] ? 1 : 0);
  store.setIntsAtomically(entries);
}

std::vector<bool> getBoolArray(const SettingsStore& store, std::string_view key) {
  std::optional<PrefValue> length = store.get(lengthKey(key));
  if (!length || length->type != PrefType::Int || length->i <= 0) return {};
  if (length->i > kMaxBoolArrayLength) {
    logWarning("bool array '", key, "' claims ", length->i, " elements, more than the ", kMaxBoolArrayLength,
               " the settings store keeps; read as empty");
    return {};
  }
  std::vector<bool> out(static_cast<size_t>(length->i));
  // A missing or mistyped element reads as false without shifting the others.
  for (size_t i = 0; i < out.size(); ++i) out[i] = getBool(store, elementKey(key, i), false);
  return out;
}

}  // namespace eng::prefs_ext
