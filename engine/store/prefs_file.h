// Opening <dataDir>/prefs.db for the settings store: WAL journal, integrity and schema
// checks, the table created on a fresh file, every row loaded, and a damaged file moved
// aside so the game starts fresh. Every refusal is logged here, once.
#pragma once

#include <map>
#include <string>

#include "engine/store/settings_store.h"
#include "engine/store/sqlite_util.h"

namespace eng {

// Long enough to outwait another copy of the game writing, short enough not to look hung.
constexpr int kStoreBusyTimeoutMs = 3000;

struct PrefsFile {
  sql::DbPtr db;  // null: run from memory (the reason is in the log); values may still be the stored ones
  std::string path;
  int schemaVersion = SettingsStore::kSchemaVersion;
  bool created = false;  // the file did not exist before this open
  bool valuesToWrite = false;  // values carried over from a file moved aside, not yet in this one
  std::map<std::string, PrefValue, std::less<>> values;
};

PrefsFile openPrefsFile(const std::string& dataDir);

}  // namespace eng
