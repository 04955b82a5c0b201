/*
 * Stores bools and bool arrays as plain int settings and reads them back through a second store on
 * the same folder. An array is spread over a "key.length" entry and one "key[i]" entry per
 * element. The first store is closed before the second opens, so the values must have come from
 * the file.
 */
#include "engine/store/prefs_ext.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "tests/engine/store/store_test_support.h"

namespace eng {
namespace {

using test::TempFolder;

class PrefsExtTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    Log::take();
  }
  TempFolder folder;
};

TEST_F(PrefsExtTest, BoolsSurviveReopenAsOneOrZero) {
  {
    SettingsStore store(folder.str());
    prefs_ext::setBool(store, "music", true);
    prefs_ext::setBool(store, "effects", false);
    store.setString("word", "yes");
  }
  SettingsStore store(folder.str());
  EXPECT_TRUE(prefs_ext::getBool(store, "music", false));
  EXPECT_FALSE(prefs_ext::getBool(store, "effects", true));
  EXPECT_EQ(store.getInt("music", -1), 1);
  EXPECT_EQ(store.getInt("effects", -1), 0);
  EXPECT_TRUE(prefs_ext::getBool(store, "absent", true));
  EXPECT_TRUE(prefs_ext::getBool(store, "word", true));  // not an int: the default
}

TEST_F(PrefsExtTest, BoolArraysSurviveReopen) {
  std::vector<bool> long40(40);
  // Sets every third element, so a shifted or dropped entry in the 40 would change the result.
  for (size_t i = 0; i < long40.size(); ++i) long40[i] = i % 3 == 0;
  const std::vector<std::pair<std::string, std::vector<bool>>> cases = {
      {"empty", {}},
      {"one", {true}},
      {"mixed", {false, true, false, true, true}},
      {"long", long40},
      {"shrunk", {true, true}},
  };
  {
    SettingsStore store(folder.str());
    // Five elements are written before the two of the final "shrunk" value, so the old entries
    // from index 2 on must not show up in the read.
    prefs_ext::setBoolArray(store, "shrunk", {false, false, false, false, false});
    for (const auto& [key, values] : cases) prefs_ext::setBoolArray(store, key, values);
  }
  SettingsStore store(folder.str());
  for (const auto& [key, values] : cases) {
    EXPECT_EQ(prefs_ext::getBoolArray(store, key), values) << key;
    EXPECT_EQ(store.getInt(key + ".length", -1), static_cast<int32_t>(values.size())) << key;
  }
  EXPECT_EQ(store.getInt("mixed[1]", -1), 1);
  EXPECT_EQ(store.getInt("mixed[2]", -1), 0);
  EXPECT_TRUE(Log::take().empty());
}

TEST_F(PrefsExtTest, MissingArrayPartsReadAsEmptyOrFalse) {
  SettingsStore store(folder.str());
  // Claims three elements but stores only 0 and 2; the missing gaps[1] reads as false and the
  // length stays 3.
  store.setInt("gaps.length", 3);
  store.setInt("gaps[0]", 1);
  store.setInt("gaps[2]", 1);
  // A length stored as text is not an int, so the array counts as empty even though "3" looks like
  // a number.
  store.setString("texty.length", "3");
  EXPECT_EQ(prefs_ext::getBoolArray(store, "gaps"), (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(prefs_ext::getBoolArray(store, "absent").empty());
  EXPECT_TRUE(prefs_ext::getBoolArray(store, "texty").empty());
}

}  // namespace
}  // namespace eng
