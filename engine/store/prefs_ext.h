// Bools and bool arrays kept in the settings store. A bool is the int 1 or 0 under its
// key; an array is its length under "<key>.length" and each element under "<key>[i]",
// written in one transaction.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SettingsStore;

namespace prefs_ext {
void setBool(SettingsStore& store, std::string_view key, bool value);
bool getBool(const SettingsStore& store, std::string_view key, bool defaultValue = false);
void setBoolArray(SettingsStore& store, std::string_view key, const std::vector<bool>& values);
// Absent: an empty array.
std::vector<bool> getBoolArray(const SettingsStore& store, std::string_view key);
}  // namespace prefs_ext

}  // namespace eng
