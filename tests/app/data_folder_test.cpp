// One copy of the game per data folder: a second copy says so and leaves, and copies that
// start at the same moment take turns instead of one of them losing its progress.
#include <gtest/gtest.h>

#include <future>
#include <string>

#include <nlohmann/json.hpp>

#include "app/common/setup.h"
#include "tests/support/sim_session.h"
#include "tests/support/test_engine.h"

namespace {

using testing_support::runSim;

TEST(DataFolder, ASecondCopyOnTheSameFolderSaysSoInOneLineAndExits) {
  testing_support::TempDir data;
  testing_support::SimSession first({"--data-dir", data.path()});
  ASSERT_TRUE(first.running());
  ASSERT_FALSE(first.request("pref get coins").is_null());  // it is up and holds the folder

  auto second = runSim("pref set coins int 5\nquit\n", {"--data-dir", data.path()});
  EXPECT_EQ(second.exitCode, app::kDataFolderInUseExitCode);
  EXPECT_TRUE(second.lines.empty());
  EXPECT_EQ(std::count(second.stderrText.begin(), second.stderrText.end(), '\n'), 1) << second.stderrText;
  EXPECT_NE(second.stderrText.find("another copy of the game"), std::string::npos) << second.stderrText;
  EXPECT_NE(second.stderrText.find(data.path()), std::string::npos) << second.stderrText;
  EXPECT_EQ(first.finish(), 0);
}

TEST(DataFolder, CopiesStartedTogetherOnAFreshFolderEachKeepTheirSettings) {
  testing_support::TempDir data;
  auto start = [&](int n) {
    return std::async(std::launch::async, [&, n] {
      return runSim("pref set copy" + std::to_string(n) + " int " + std::to_string(n) + "\nquit\n",
                    {"--data-dir", data.path() + "/fresh"});
    });
  };
  auto a = start(1);
  auto b = start(2);
  auto ra = a.get();
  auto rb = b.get();
  ASSERT_EQ(ra.exitCode, 0) << ra.stderrText;
  ASSERT_EQ(rb.exitCode, 0) << rb.stderrText;
  auto check = runSim("pref get copy1\npref get copy2\n", {"--data-dir", data.path() + "/fresh"});
  ASSERT_EQ(check.lines.size(), 2u) << check.stderrText;
  EXPECT_EQ(nlohmann::json::parse(check.lines[0])["value"], 1);
  EXPECT_EQ(nlohmann::json::parse(check.lines[1])["value"], 2);
}

}  // namespace
