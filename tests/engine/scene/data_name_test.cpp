/*
 * Runs a table of names through isDataName: plain names and slash-separated paths pass, spaces
 * included, while empty names, absolute paths, dot segments, empty segments, backslashes, colons
 * and newlines are refused.
 */
#include "engine/scene/data_name.h"

#include <gtest/gtest.h>

namespace {

TEST(DataName, OnlyNamesBelowTheirFolderAreDataNames) {
  struct Case {
    const char* name;
    bool ok;
  };
  for (Case c : {Case{"train", true}, Case{"track/pools/Coin", true}, Case{"Game Play", true}, Case{"", false},
                 Case{"/etc/passwd", false}, Case{"../x", false}, Case{"a/../../x", false}, Case{"a/./b", false},
                 Case{"a//b", false}, Case{"a/", false}, Case{"a\\b", false}, Case{"c:x", false},
                 Case{"new\nline", false}, Case{"..", false}}) {
    EXPECT_EQ(eng::isDataName(c.name), c.ok) << c.name;
  }
}

}  // namespace
