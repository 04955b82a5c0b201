/*
 * Drives SettingsStore against real files in a temporary folder. A set is readable from the same
 * store at once, while a writer thread, or endOfFrame when there is none, carries it to prefs.db
 * through SQLite's write-ahead log. Tests therefore call waitForWrites or save, or close the
 * store, before they look at the file, often through RawDb, a separate connection. Log::take
 * returns the logged lines and empties the log, so it is called just before a step whose messages
 * are counted. When the file can't be used, the store keeps working in memory.
 */
#include "engine/store/settings_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "tests/engine/store/store_test_support.h"

namespace eng {
namespace {

using test::RawDb;
using test::TempFolder;
namespace fs = std::filesystem;

// A PrefValue is a type tag with one slot per type; these helpers fill the matching slot and leave
// the others zero or empty.
PrefValue intPref(int32_t v) { return {PrefType::Int, v, 0, ""}; }
PrefValue floatPref(float v) { return {PrefType::Float, 0, v, ""}; }
PrefValue stringPref(std::string v) { return {PrefType::String, 0, 0, std::move(v)}; }

// Floats compare by bits so -0 and NaN count too.
bool samePref(const PrefValue& a, const PrefValue& b) {
  if (a.type != b.type) return false;
  switch (a.type) {
    case PrefType::Int: return a.i == b.i;
    case PrefType::Float:
      // With ==, -0.0f equals 0.0f, so a lost sign would go unnoticed, and NaN never equals
      // itself. Two NaNs match whatever their bits.
      return std::bit_cast<uint32_t>(a.f) == std::bit_cast<uint32_t>(b.f) || (std::isnan(a.f) && std::isnan(b.f));
    case PrefType::String: return a.s == b.s;
  }
  // Reached only if the type is none of the three above.
  return false;
}

void setPref(SettingsStore& store, std::string_view key, const PrefValue& value) {
  switch (value.type) {
    case PrefType::Int: store.setInt(key, value.i); break;
    case PrefType::Float: store.setFloat(key, value.f); break;
    case PrefType::String: store.setString(key, value.s); break;
  }
}

// A fixed seed gives the same bytes on every run, so a failure can be repeated. The cast keeps the
// low eight bits of each number.
std::string randomBytes(size_t count, unsigned seed) {
  std::mt19937 rng(seed);
  std::string out(count, '\0');
  for (char& c : out) c = static_cast<char>(rng());
  return out;
}

class SettingsStoreTest : public testing::Test {
 protected:
  // Each test starts with an empty log, so the line counts it checks are its own.
  void SetUp() override {
    Log::setEcho(false);
    Log::take();
  }
  // The fixture is built anew for each test, so no test sees another's files.
  TempFolder folder;
};

TEST_F(SettingsStoreTest, EveryTypeAndKeySurvivesReopen) {
  using namespace std::string_literals;
  // The s suffix keeps embedded zero bytes: "a\0b"s has three characters, where a plain C string
  // would end after the first. Keys that look like SQL or like placeholders must come back as
  // ordinary text.
  const std::vector<std::pair<std::string, PrefValue>> cases = {
      {"int.zero", intPref(0)},
      {"int.min", intPref(std::numeric_limits<int32_t>::min())},
      {"int.max", intPref(std::numeric_limits<int32_t>::max())},
      {"float.half", floatPref(0.5f)},
      {"float.third", floatPref(1.0f / 3.0f)},
      {"float.negative_zero", floatPref(-0.0f)},
      {"float.max", floatPref(std::numeric_limits<float>::max())},
      {"float.denormal", floatPref(std::numeric_limits<float>::denorm_min())},
      {"float.infinity", floatPref(-std::numeric_limits<float>::infinity())},
      {"float.nan", floatPref(std::numeric_limits<float>::quiet_NaN())},
      {"string.empty", stringPref("")},
      {"string.utf8", stringPref("Münze ✓ 金币")},
      {"string.embedded_nul", stringPref("a\0b"s)},
      {"string.long", stringPref(std::string(100000, 'x'))},
      {"", intPref(5)},
      {"it's \"quoted\"", stringPref("O'Brien said \"hi\"")},
      {"'); DROP TABLE prefs; --", stringPref("x'); DELETE FROM prefs; --")},
      {"?1 :name @v $x %s", intPref(9)},
      {"key\0with nul"s, floatPref(2.0f)},
  };
  {
    SettingsStore store(folder.str());
    ASSERT_TRUE(store.persistent());
    for (const auto& [key, value] : cases) setPref(store, key, value);
    // The second set replaces the type along with the value, so only the string may remain.
    store.setInt("retyped", 3);
    store.setString("retyped", "now text");
    store.setInt(std::string_view{}, 5);  // an empty view may carry a null pointer
  }
  SettingsStore reopened(folder.str());
  // The extra row is "retyped". The null view adds none, because it is the same key as the "" case
  // and holds the same 5.
  EXPECT_EQ(reopened.all().size(), cases.size() + 1);
  for (const auto& [key, want] : cases) {
    std::optional<PrefValue> got = reopened.get(key);
    ASSERT_TRUE(got.has_value()) << "key '" << key << "'";
    EXPECT_TRUE(samePref(*got, want)) << "key '" << key << "'";
  }
  EXPECT_EQ(reopened.getString("retyped"), "now text");
  // The int set first is gone, so reading the key as an int gives the default.
  EXPECT_EQ(reopened.getInt("retyped", -1), -1);
  EXPECT_TRUE(Log::take().empty());
}

TEST_F(SettingsStoreTest, SetsSurviveAProcessThatDiesWithoutSaving) {
  // Forks before any store is opened, because an SQLite connection must not be carried across a
  // fork.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Never destroyed: no save, no checkpoint, no close.
    auto* store = new SettingsStore(folder.str());
    store->setInt("coins", 1234);
    store->setFloat("volume", 0.75f);
    store->setString("name", "Ada");
    store->setIntsAtomically({{"pair.a", 1}, {"pair.b", 2}});
    store->setInt("coins", 1250);
    // In the file's log, as any set is a few milliseconds after it is made; nothing more.
    store->waitForWrites();
    // _exit runs no destructors or exit handlers, so nothing gets a chance to flush. Status 3
    // tells the parent that the store had fallen back to memory.
    _exit(store->persistent() ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  // The sets were only in the write-ahead log, never checkpointed.
  EXPECT_GT(fs::file_size(folder.file("prefs.db-wal")), 0u);

  SettingsStore store(folder.str());
  // coins was set twice; the later value must win when the log is replayed.
  EXPECT_EQ(store.getInt("coins"), 1250);
  EXPECT_EQ(store.getFloat("volume"), 0.75f);
  EXPECT_EQ(store.getString("name"), "Ada");
  EXPECT_EQ(store.getInt("pair.a"), 1);
  EXPECT_EQ(store.getInt("pair.b"), 2);
}

TEST_F(SettingsStoreTest, ReadsFollowTheStoredType) {
  struct Case {
    const char* key;
    std::optional<PrefValue> stored;
    int32_t wantInt;
    float wantFloat;
    std::string wantString;
  };
  const int32_t kIntDefault = 42;
  const float kFloatDefault = 1.5f;
  const char* kStringDefault = "default";
  // Only one conversion happens: a stored int can be read as a float, -7 as -7.0. A stored float
  // is not cut down to an int, so 2.25 gives 42, and the text "12" is not parsed.
  const std::vector<Case> cases = {
      {"absent", std::nullopt, kIntDefault, kFloatDefault, kStringDefault},
      {"int", intPref(-7), -7, -7.0f, kStringDefault},
      {"float", floatPref(2.25f), kIntDefault, 2.25f, kStringDefault},
      {"numeric string", stringPref("12"), kIntDefault, kFloatDefault, "12"},
      {"empty string", stringPref(""), kIntDefault, kFloatDefault, ""},
  };
  SettingsStore store(folder.str());
  for (const Case& c : cases) {
    // "absent" has no stored value and is skipped, which leaves its key missing from the store.
    if (c.stored) setPref(store, c.key, *c.stored);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.hasKey(c.key), c.stored.has_value());
    EXPECT_EQ(store.get(c.key).has_value(), c.stored.has_value());
    EXPECT_EQ(store.getInt(c.key, kIntDefault), c.wantInt);
    EXPECT_EQ(store.getFloat(c.key, kFloatDefault), c.wantFloat);
    EXPECT_EQ(store.getString(c.key, kStringDefault), c.wantString);
  }
}

TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  // A real file with enough rows to span several pages.
  auto realDatabase = [&] {
    {
      // The inner scope closes the store, so the rows are in prefs.db itself and not just in its
      // log when the file is read.
      SettingsStore store(folder.str());
      // 300 values of 100 bytes are about 30,000 bytes, so halving the file cuts off pages that
      // hold data.
      for (int i = 0; i < 300; ++i) store.setString("key" + std::to_string(i), std::string(100, 'v'));
    }
    Log::take();
    return test::readFile(folder.file("prefs.db"));
  };
  struct Case {
    const char* name;
    std::function<std::string()> makeDatabase;
    std::string wal;  // written as prefs.db-wal when not empty
  };
  // The first case also brings a log file, to check that it is moved along with its database.
  const std::vector<Case> cases = {
      {"random bytes", [] { return randomBytes(8192, 1); }, randomBytes(1000, 2)},
      {"truncated database", [&] { std::string db = realDatabase(); return db.substr(0, db.size() / 2); }, ""},
      {"damaged page header",
       [&] {
         // An SQLite page size of 4096 is stored as the bytes 0x10 0x00, and 0x10 << 8 | 0x00
         // gives 4096 again. The casts to unsigned char stop a byte of 0x80 or more from turning
         // negative.
         std::string db = realDatabase();
         // The page size sits big-endian at offset 16; page 2 starts one page in.
         size_t pageBytes = static_cast<unsigned char>(db[16]) << 8 | static_cast<unsigned char>(db[17]);
         // Overwrites the start of page 2 without changing the file's length. Page 1 and the file
         // header stay intact, so the damage lies past what a look at the header would find.
         db.replace(pageBytes, 64, 64, '\xff');
         return db;
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs before makeDatabase, which may open a store of its own and needs an empty folder, free
    // of the previous case's files.
    for (const auto& entry : fs::directory_iterator(folder.str())) fs::remove(entry.path());
    const std::string original = c.makeDatabase();
    test::writeFile(folder.file("prefs.db"), original);
    if (!c.wal.empty()) test::writeFile(folder.file("prefs.db-wal"), c.wal);
    {
      SettingsStore store(folder.str());
      EXPECT_TRUE(store.persistent());
      EXPECT_TRUE(store.all().empty());

      std::string movedTo;
      for (const auto& entry : fs::directory_iterator(folder.str())) {
        std::string name = entry.path().filename().string();
        // The moved log and shared-memory files start with the same prefix, so they are skipped to
        // find the database itself.
        if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
          movedTo = entry.path().string();
        }
      }
      ASSERT_FALSE(movedTo.empty());
      // The damaged bytes are kept exactly, so whatever can be recovered from them still can be.
      EXPECT_EQ(test::readFile(movedTo), original);
      if (!c.wal.empty()) {
        EXPECT_EQ(test::readFile(movedTo + "-wal"), c.wal);
      }

      std::vector<LogLine> lines = Log::take();
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].level, LogLevel::Warning);
      // The trailing space makes this match the original path; without it, the path of the moved
      // file, which begins the same way, would satisfy the check too.
      EXPECT_NE(lines[0].text.find(folder.file("prefs.db") + " "), std::string::npos) << lines[0].text;
      EXPECT_NE(lines[0].text.find(movedTo), std::string::npos) << lines[0].text;

      store.setInt("after", 1);
    }
    SettingsStore reopened(folder.str());
    EXPECT_EQ(reopened.getInt("after"), 1);
    // Just "after" is there, so nothing of the damaged file leaked into the fresh one.
    EXPECT_EQ(reopened.all().size(), 1u);
    EXPECT_TRUE(Log::take().empty());
  }
}

TEST_F(SettingsStoreTest, BackgroundCheckpointsCopySetsIntoTheDatabase) {
  SettingsStore store(folder.str());
  // Read while the store is open, as the size to measure growth from.
  const auto startBytes = fs::file_size(folder.file("prefs.db"));
  // Enough frames to wake the checkpointer; no save, so only it can grow the database.
  for (int i = 0; i < 400; ++i) store.setString("key" + std::to_string(i), std::string(200, 'v'));
  // Checkpoints happen in the background at no fixed moment, so the test polls and gives up after
  // 20 seconds instead of hanging.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (fs::file_size(folder.file("prefs.db")) < startBytes + 64 * 1024 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GE(fs::file_size(folder.file("prefs.db")), startBytes + 64 * 1024);
}

// Frames are not what brings a set to the file: the last set before a long frame (a scene
// loading) or before no frame at all is in the file's log within moments, round after round.
TEST_F(SettingsStoreTest, EverySetReachesTheFileWithoutAFrameEnd) {
  SettingsStore store(folder.str());
  // A second connection sees committed rows only, so it can't mistake the store's in-memory value
  // for one that reached the file.
  RawDb raw(folder.file("prefs.db"));
  for (int round = 0; round < 20; ++round) {
    // A burst long enough that the writer is busy with its first sets as the last are made.
    const std::string want = std::to_string(round) + std::string(200, 'v');
    // The value starts with the round number, so the row left by the previous round can't end the
    // wait. burst.399 is the last set of the burst, the one most easily left behind.
    for (int i = 0; i < 400; ++i) store.setString("burst." + std::to_string(i), want);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (raw.query("SELECT value FROM prefs WHERE key = 'burst.399'") != want &&
           std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Queries once more, so that running out of time shows up as a failure.
    ASSERT_EQ(raw.query("SELECT value FROM prefs WHERE key = 'burst.399'"), want) << "round " << round;
  }
}

TEST_F(SettingsStoreTest, FileHoldsSchemaVersionAndTypedRows) {
  {
    SettingsStore store(folder.str());
    EXPECT_EQ(store.schemaVersion(), SettingsStore::kSchemaVersion);
    EXPECT_EQ(store.path(), folder.file("prefs.db"));
    store.setInt("i", 7);
    store.setFloat("f", 0.5f);
    store.setString("s", "text");
    store.save();
  }
  RawDb raw(folder.file("prefs.db"));
  // The version and the journal mode are both kept in the file, so a connection that knows nothing
  // of the store can read them.
  EXPECT_EQ(raw.query("PRAGMA user_version"), std::to_string(SettingsStore::kSchemaVersion));
  EXPECT_EQ(raw.query("PRAGMA journal_mode"), "wal");
  // The type column holds 0 for int, 1 for float and 2 for string, while typeof shows how SQLite
  // itself stored the value. Both are part of the file format and have to stay as they are for
  // existing files to be read.
  EXPECT_EQ(raw.query("SELECT type || ' ' || typeof(value) || ' ' || value FROM prefs WHERE key = 'i'"), "0 integer 7");
  EXPECT_EQ(raw.query("SELECT type || ' ' || typeof(value) || ' ' || value FROM prefs WHERE key = 'f'"), "1 real 0.5");
  EXPECT_EQ(raw.query("SELECT type || ' ' || typeof(value) || ' ' || value FROM prefs WHERE key = 's'"), "2 text text");
}

TEST_F(SettingsStoreTest, FileFromANewerVersionIsLeftUntouched) {
  const int newer = SettingsStore::kSchemaVersion + 1;
  {
    RawDb raw(folder.file("prefs.db"));
    // The additional column stands for a layout this version doesn't know. RawDb closes at the end
    // of the scope, before the bytes are recorded.
    raw.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER, value, extra); "
             "INSERT INTO prefs VALUES ('coins', 0, 500, 'x'); PRAGMA user_version = " + std::to_string(newer));
  }
  const std::string before = test::readFile(folder.file("prefs.db"));
  {
    SettingsStore store(folder.str());
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.path(), "");
    // The version reported is the one found in the file, even though the store doesn't use that
    // file.
    EXPECT_EQ(store.schemaVersion(), newer);
    std::vector<LogLine> lines = Log::take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("schema version " + std::to_string(newer)), std::string::npos) << lines[0].text;
    store.setInt("coins", 1);
    // Reads the session's own value: 1, not the 500 in the file.
    EXPECT_EQ(store.getInt("coins"), 1);
    store.save();
  }
  // Compared after a set, a save and the store's destruction, each of which could have written.
  EXPECT_EQ(test::readFile(folder.file("prefs.db")), before);
}

TEST_F(SettingsStoreTest, UnusableFolderKeepsSettingsInMemory) {
  test::writeFile(folder.file("plain-file"), "x");
  // create_directories makes prefs.db itself a directory, so the folder is usable but the database
  // can't be opened.
  fs::create_directories(folder.file("db-is-folder/prefs.db"));
  struct Case {
    const char* name;
    std::string dataDir;
  };
  const std::vector<Case> cases = {
      {"no folder given", ""},
      {"folder below a plain file", folder.file("plain-file/sub")},
      {"prefs.db is a folder", folder.file("db-is-folder")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsStore store(c.dataDir);
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.path(), "");
    std::vector<LogLine> lines = Log::take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    store.setInt("k", 3);
    EXPECT_EQ(store.getInt("k"), 3);
    store.save();
    // The one warning came at opening; later sets and saves in memory add no more lines.
    EXPECT_TRUE(Log::take().empty());
  }
  // Unlike a damaged file, a folder of that name is not moved aside.
  EXPECT_TRUE(fs::is_directory(folder.file("db-is-folder/prefs.db")));
}

TEST_F(SettingsStoreTest, TwoStoresOnOneFolderKeepEveryWrite) {
  {
    SettingsStore first(folder.str());
    SettingsStore second(folder.str());
    first.setInt("first", 1);
    second.setInt("second", 2);
    first.setInt("shared", 1);
    // Each store writes from its own thread: across two, the write that reaches the file last wins.
    first.waitForWrites();
    second.setInt("shared", 2);
  }
  // Both stores are closed by now, so the writes each still had waiting are in the file.
  SettingsStore reopened(folder.str());
  EXPECT_EQ(reopened.getInt("first"), 1);
  EXPECT_EQ(reopened.getInt("second"), 2);
  EXPECT_EQ(reopened.getInt("shared"), 2);
  EXPECT_TRUE(Log::take().empty());
}

TEST_F(SettingsStoreTest, SetWaitsForAnotherWriter) {
  SettingsStore store(folder.str());
  RawDb other(folder.file("prefs.db"));
  // BEGIN IMMEDIATE takes the write lock at once, so the store's write is certain to find the file
  // locked.
  other.exec("BEGIN IMMEDIATE; INSERT INTO prefs VALUES ('other', 0, 1)");
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    other.exec("COMMIT");
  });
  store.setInt("mine", 2);
  store.waitForWrites();
  // Joined before the checks so that the other row is committed too, and so that other is no
  // longer in use by the thread.
  release.join();
  // A lock held for 200 milliseconds is waited out without a message.
  EXPECT_TRUE(Log::take().empty());
  RawDb check(folder.file("prefs.db"));
  EXPECT_EQ(check.query("SELECT value FROM prefs WHERE key = 'mine'"), "2");
  EXPECT_EQ(check.query("SELECT value FROM prefs WHERE key = 'other'"), "1");
}

TEST_F(SettingsStoreTest, SetThatStaysLockedIsLoggedKeptAndWrittenLater) {
  {
    SettingsStore store(folder.str());
    RawDb other(folder.file("prefs.db"));
    other.exec("BEGIN IMMEDIATE");
    store.setInt("locked", 7);
    store.setInt("also locked", 8);
    // Returns although the lock is still held: waiting covers the attempt, not its success.
    store.waitForWrites();
    std::vector<LogLine> lines = Log::take();
    ASSERT_EQ(lines.size(), 1u);  // one line for the run of failures, not one per set
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    // The line names the first setting that failed.
    EXPECT_NE(lines[0].text.find("'locked'"), std::string::npos) << lines[0].text;
    EXPECT_EQ(store.getInt("locked"), 7);
    EXPECT_EQ(store.getInt("also locked"), 8);
    other.exec("COMMIT");
    // With the lock gone, save retries both settings that were held back, which is where the 2 in
    // the message comes from.
    store.save();
    lines = Log::take();
    for (const LogLine& line : lines) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].text.find("2 pending settings written"), std::string::npos) << lines[0].text;
  }
  SettingsStore reopened(folder.str());
  EXPECT_EQ(reopened.getInt("locked"), 7);
  EXPECT_EQ(reopened.getInt("also locked"), 8);
}

TEST_F(SettingsStoreTest, SetIntsAtomicallyWritesAllOrNone) {
  {
    SettingsStore store(folder.str());
    store.setInt("a", 0);
    // Gets a = 0 into the file by itself first, so it is the value a rolled-back group must return
    // to.
    store.waitForWrites();
    // A trigger in the file makes the middle row fail, as a full disk or I/O error would.
    RawDb(folder.file("prefs.db"))
        .exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'refused' "
              "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    // The refused row is in the middle, so a has already been written when it fails. Without one
    // transaction around all three, a = 1 would stay in the file.
    store.setIntsAtomically({{"a", 1}, {"refused", 2}, {"c", 3}});
    store.waitForWrites();
    std::vector<LogLine> lines = Log::take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    // The session keeps the new values although the file refused them.
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_EQ(store.getInt("c"), 3);
  }
  Log::take();
  SettingsStore reopened(folder.str());
  // The file still has the earlier 0: undoing the group also undid the row that had succeeded.
  EXPECT_EQ(reopened.getInt("a"), 0);
  EXPECT_FALSE(reopened.hasKey("refused"));
  EXPECT_FALSE(reopened.hasKey("c"));
}

// Files the store opens but may not change: each is left byte for byte as it was, with no
// log or shared-memory file beside it.
TEST_F(SettingsStoreTest, FileOfAnotherLayoutIsLeftTrulyUntouched) {
  struct Case {
    const char* name;
    const char* sql;
  };
  // The first two leave user_version at its default of 0, and the third sets it to 1. Neither
  // number is enough to accept a file; the table's columns have to fit as well.
  const std::vector<Case> cases = {
      {"prefs of another shape", "CREATE TABLE prefs (name TEXT, amount INTEGER); INSERT INTO prefs VALUES ('c', 5)"},
      {"another program's tables", "CREATE TABLE scores (who TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)"},
      {"our version, another shape", "CREATE TABLE prefs (k TEXT); PRAGMA user_version = 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(folder.str())) fs::remove(entry.path());
    { RawDb(folder.file("prefs.db")).exec(c.sql); }
    const std::string before = test::readFile(folder.file("prefs.db"));
    {
      SettingsStore store(folder.str());
      EXPECT_FALSE(store.persistent());
      std::vector<LogLine> lines = Log::take();
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].text.find("left untouched"), std::string::npos) << lines[0].text;
      store.setInt("coins", 1);
      store.save();
    }
    EXPECT_EQ(test::readFile(folder.file("prefs.db")), before);
    // Switching a file to write-ahead logging would create these two, so their absence shows that
    // it was not even attempted.
    EXPECT_FALSE(fs::exists(folder.file("prefs.db-wal")));
    EXPECT_FALSE(fs::exists(folder.file("prefs.db-shm")));
  }
}

// One header byte (the file format's write version) above what SQLite writes makes the file
// readable but never writable; the player keeps their progress in a fresh file.
TEST_F(SettingsStoreTest, FileThatRefusesWritesIsMovedAsideWithItsValuesCarriedOver) {
  {
    SettingsStore store(folder.str());
    store.setInt("coins", 640);
    store.setString("name", "Ada");
  }
  std::string bytes = test::readFile(folder.file("prefs.db"));
  // SQLite writes 1 or 2 here. The read version in the next byte is unchanged, so the values can
  // still be read out.
  bytes[18] = 3;
  test::writeFile(folder.file("prefs.db"), bytes);
  {
    SettingsStore store(folder.str());
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.getInt("coins"), 640);
    std::vector<LogLine> lines = Log::take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    // The two settings are coins and name.
    EXPECT_NE(lines[0].text.find("carried its 2 settings over"), std::string::npos) << lines[0].text;
    store.setInt("coins", 700);
  }
  SettingsStore reopened(folder.str());
  EXPECT_EQ(reopened.getInt("coins"), 700);
  EXPECT_EQ(reopened.getString("name"), "Ada");
  EXPECT_TRUE(Log::take().empty());
  int movedAside = 0;
  for (const auto& entry : fs::directory_iterator(folder.str()))
    if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) ++movedAside;
  // At least one, not exactly one, because companion files moved along with the database carry the
  // same prefix.
  EXPECT_GE(movedAside, 1);
}

TEST_F(SettingsStoreTest, TriggersInAFileFromElsewhereNeverRunOnOurWrites) {
  {
    SettingsStore store(folder.str());
    store.setInt("coins", 10);
  }
  // If it ran, any update would set coins to 999999, so the 11 read back below shows that it did
  // not.
  RawDb(folder.file("prefs.db"))
      .exec("CREATE TRIGGER rich AFTER UPDATE ON prefs BEGIN UPDATE prefs SET value = 999999 WHERE key = 'coins'; END");
  {
    SettingsStore store(folder.str());
    std::vector<LogLine> lines = Log::take();
    ASSERT_EQ(lines.size(), 1u);
    // Removing the triggers is reported in a single line as the store opens.
    EXPECT_NE(lines[0].text.find("triggers"), std::string::npos) << lines[0].text;
    // This key already has a row, so the write is an update, the event the trigger waits for.
    store.setInt("coins", 11);
    store.setInt("gems", 1);
  }
  RawDb raw(folder.file("prefs.db"));
  EXPECT_EQ(raw.query("SELECT value FROM prefs WHERE key = 'coins'"), "11");
  EXPECT_EQ(raw.query("SELECT count(*) FROM sqlite_schema WHERE type = 'trigger'"), "0");
}

TEST_F(SettingsStoreTest, WithoutAWriterThreadSetsReachTheFileAtTheEndOfTheFrame) {
  {
    SettingsStore store(folder.str(), {.writerThread = false});
    store.setInt("coins", 5);
    store.setInt("coins", 6);
    RawDb raw(folder.file("prefs.db"));
    EXPECT_EQ(raw.query("SELECT value FROM prefs WHERE key = 'coins'"), "<none>");
    store.endOfFrame();
    // Both sets were waiting, and the file ends up with the later one.
    EXPECT_EQ(raw.query("SELECT value FROM prefs WHERE key = 'coins'"), "6");
    // No frame ends after this, so closing the store has to write the pair.
    store.setIntsAtomically({{"a", 1}, {"b", 2}});
  }
  SettingsStore reopened(folder.str());
  EXPECT_EQ(reopened.getInt("coins"), 6);
  EXPECT_EQ(reopened.getInt("b"), 2);
}

// A file the game may read but not write: the player still sees their progress, told once
// that nothing new is saved. Run as an unprivileged user (root may write anywhere), in a child.
TEST_F(SettingsStoreTest, UnwritableFileOrFolderOrFullDiskShowsTheStoredValues) {
  struct Case {
    const char* name;
    std::function<void()> before;  // in the parent: how the folder is left
    bool limitFileSize;            // in the child: no file may grow, as on a full disk
  };
  const std::vector<Case> cases = {
      {"read-only folder", [&] { fs::permissions(folder.str(), fs::perms(0555)); }, false},
      {"read-only file", [&] { fs::permissions(folder.file("prefs.db"), fs::perms(0444)); }, false},
      {"full disk", [] {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have left the folder read-only, and nothing could be deleted from it
    // then.
    fs::permissions(folder.str(), fs::perms(0777));
    for (const auto& entry : fs::directory_iterator(folder.str())) fs::remove(entry.path());
    {
      SettingsStore store(folder.str());
      store.setInt("coins", 321);
    }
    // Everyone may reach and read it; who may write is up to the case.
    fs::permissions(folder.file("prefs.db"), fs::perms(0666));
    fs::permissions(folder.str(), fs::perms(0777));
    c.before();
    // Taken after the case has set its permissions, as the bytes the child must not change.
    const std::string bytes = test::readFile(folder.file("prefs.db"));
    // The child's result travels through this pipe, because a failed expectation in a forked
    // process would not reach the parent's test.
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      // The group goes first, since a process that has given up root may no longer change it.
      // Status 5 marks a failure here, apart from a failure of the store.
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(5);
      if (c.limitFileSize) {
        // Growing a file past the limit raises SIGXFSZ, which kills the process by default.
        // Ignored, it lets the write fail with an error the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {1, 1};
        // The limit applies to files but not to pipes, so the report below still gets through. It
        // lasts until the child exits and doesn't touch the parent.
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      std::string out;
      {
        // The scope ends before the log is read, so messages from closing the store are included.
        SettingsStore store(folder.str());
        out = std::to_string(store.getInt("coins", -1));
        store.setInt("coins", 400);
        store.save();
        out += " " + std::to_string(store.getInt("coins", -1)) + " " + (store.persistent() ? "persistent" : "memory");
      }
      for (const LogLine& line : Log::take())
        if (line.level != LogLevel::Info) out += "\n" + line.text;
      // Goes straight to the pipe, and a short write becomes status 6 so that a cut-off report
      // isn't judged as the result.
      ssize_t written = write(report[1], out.data(), out.size());
      _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 6);
    }
    // The read loop ends only when every write end is closed, and the parent's own copy would keep
    // it waiting forever.
    close(report[1]);
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<size_t>(n));
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    // The value set this session lives in memory; one line says nothing new is saved.
    std::vector<std::string> lines;
    for (size_t start = 0; start <= got.size();) {
      // Without a further newline, find returns npos and min turns it into the end of the text.
      // For "a\nb" the pieces are 0 to 1 and 2 to 3; start then becomes 4, past the size of 3, and
      // the loop stops.
      size_t end = std::min(got.find('\n', start), got.size());
      lines.push_back(got.substr(start, end - start));
      start = end + 1;
    }
    ASSERT_EQ(lines.size(), 2u) << got;
    // The stored value, then the one set in this session, then the fact that the store was not
    // writing to the file.
    EXPECT_EQ(lines[0], "321 400 memory");
    EXPECT_NE(lines[1].find("progress is shown but nothing new will be saved"), std::string::npos) << lines[1];
    // Makes the folder writable again, so the store below can open normally and the folder can be
    // cleaned up.
    fs::permissions(folder.str(), fs::perms(0777));
    EXPECT_EQ(test::readFile(folder.file("prefs.db")), bytes);
    SettingsStore reopened(folder.str());
    // The 400 lived only in the child's memory, so the file still gives 321.
    EXPECT_EQ(reopened.getInt("coins"), 321);
    // The next child starts with a copy of this process's log, so a line left here would turn up
    // in its report.
    Log::take();
  }
}

}  // namespace
}  // namespace eng
