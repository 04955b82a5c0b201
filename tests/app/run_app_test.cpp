// The run as the headless runner plays it: a scripted run that ends on a train, and a long
// autoplay soak through deaths and restarts (the soak's name starts with "RunSoak").
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/test_engine.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<json> dumps(const testing_support::SimResult& r) {
  std::vector<json> out;
  for (const auto& l : r.lines) out.push_back(json::parse(l));
  return out;
}

void expectNoErrorLines(const std::vector<json>& ds) {
  for (const json& d : ds)
    for (const json& line : d["log"]) EXPECT_NE(line["level"], "error") << "frame " << d["frame"] << ": " << line["text"];
}

// The game's data with its scene changed by `edit`.
class EditedRoot {
 public:
  template <class Edit>
  explicit EditedRoot(Edit edit) {
    const fs::path game = testing_support::gameDataRoot();
    const fs::path root = dir_.path();
    for (const char* entry : {"templates", "models"})
      if (fs::exists(game / entry)) fs::create_directory_symlink(game / entry, root / entry);
    for (const char* entry : {"sounds.json", "settings.json"}) fs::create_symlink(game / entry, root / entry);
    fs::create_directory(root / "scenes");
    json scene = json::parse(std::ifstream(game / "scenes" / "Game Play.json"));
    edit(scene);
    std::ofstream(root / "scenes" / "Game Play.json") << scene.dump(2);
  }
  const std::string& path() const { return dir_.path(); }

 private:
  testing_support::TempDir dir_;
};

json templateFile(const std::string& name) {
  return json::parse(std::ifstream(fs::path(testing_support::gameDataRoot()) / "templates" / (name + ".json")));
}

// Every block of the run is the one with trains in the middle lane, after an open stretch
// with coin rows: a runner left alone runs into the first of them.
constexpr const char* kTrainBlock = "track/blocks/LongTrains";

TEST(RunOnTrain, AScriptedRunDiesOnATrainOpensGameOverAfterOnePointThreeSecondsAndKeepsItsCoins) {
  bool haveTrack = false;
  EditedRoot root([&](json& scene) {
    for (json& o : scene["objects"])
      if (o.value("instance", "") == "track/BlockManager") {
        o["set"]["."]["BlockManager"]["testBlocks"] = json::array({std::string("#") + kTrainBlock});
        haveTrack = true;
      }
  });
  ASSERT_TRUE(haveTrack) << "the game scene has no track/BlockManager instance";
  json block = templateFile(kTrainBlock)["components"][0];
  ASSERT_EQ(block["type"], "BlockScript");
  auto centre = block["centerLaneItem"].get<std::vector<std::string>>();
  auto firstTrain = std::find(centre.begin(), centre.end(), "Train") - centre.begin();
  ASSERT_LT(firstTrain, static_cast<long>(centre.size()));

  std::string script;
  for (int i = 0; i < 450; ++i) script += "frames 2\ndump\n";  // 15 s, a dump every other frame
  testing_support::TempDir data;
  auto r = testing_support::runSim(script, {"--quick-start", "--data-dir", data.path(), "--data-root", root.path()});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto ds = dumps(r);
  expectNoErrorLines(ds);

  auto over = std::find_if(ds.begin(), ds.end(), [](const json& d) { return d["phase"] == "GameOver"; });
  ASSERT_NE(over, ds.end()) << "the run never ended";
  auto menu = std::find_if(over, ds.end(), [](const json& d) { return d["screen"] == "GameOver"; });
  ASSERT_NE(menu, ds.end()) << "no game-over menu";
  double delay = ((*menu)["frame"].get<int>() - (*over)["frame"].get<int>()) / 60.0;
  EXPECT_NEAR(delay, 1.3, 2.5 / 60);

  // Where the runner stopped: against the first train car of the middle lane.
  const json& runner = (*over)["runner"];
  EXPECT_EQ(runner["lane"], 1);
  float blockZ = (*over)["track"]["platforms"][0].get<float>();
  float carZ = blockZ + block.value("initialTrainGap", 150.0f) + block.value("trainLength", 25.0f) * firstTrain;
  EXPECT_NEAR(runner["z"].get<float>(), carZ, 1.5f);

  int coins = (*menu)["coins_run"].get<int>();
  EXPECT_GT(coins, 0) << "the open stretch has coin rows";
  EXPECT_EQ((*menu)["prefs"]["coins"], coins) << "every coin is in the stored balance";

  // The run's own dump sections agree with what the HUD shows.
  const json& texts = (*over)["texts"];
  EXPECT_EQ(texts["Canvas/HUDController/Score/ScoreText"], std::to_string((*over)["score"].get<int>()));
  EXPECT_EQ(texts["Canvas/HUDController/Coins/CoinText"], std::to_string((*over)["coins_run"].get<int>()));
  EXPECT_EQ((*over)["powers"], (json{{"magnet", false}, {"jetpack", false}, {"double_coins", false}, {"unicorn", false}}));
  EXPECT_EQ((*over)["save_me_coins"], 100) << "the HUD's start set the continue price";
}

// Without the quick start the bot begins on the start-up scene, gives consent and goes on
// to the main menu, where Play opens the 2x offer and the offer's skip button leads into
// the run.
TEST(RunFromMainMenu, TheBotTakesTheMainMenusWayIntoARun) {
  testing_support::TempDir data;
  auto r = testing_support::runSim("autoplay on\nwait 8\ndump\n", {"--seed", "5", "--data-dir", data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto ds = dumps(r);
  ASSERT_EQ(ds.size(), 1u);
  expectNoErrorLines(ds);
  EXPECT_EQ(ds[0]["screen"], "HUDController");
  EXPECT_EQ(ds[0]["phase"], "Playing");
}

// Thirty simulated minutes from the quick start. The bot is switched off for a while every
// five minutes, so the run ends and the bot, switched on again, takes the game-over
// panel's way into a new run.
TEST(RunSoak, ThirtyMinutesOfAutoplayThroughDeathsAndRestartsLogNoErrorAndKeepPoolsBounded) {
  std::string script = "autoplay on\n";
  for (int i = 0; i < 6; ++i) script += "wait 240\ndump\nautoplay off\nwait 20\nautoplay on\nwait 40\ndump\n";
  testing_support::TempDir data;
  auto r = testing_support::runSim(script, {"--quick-start", "--seed", "5", "--data-dir", data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto ds = dumps(r);
  ASSERT_EQ(ds.size(), 12u);
  expectNoErrorLines(ds);

  int bestScore = 0;
  size_t poolsCap = 0;
  for (const json& d : ds) {
    if (d["score"].is_number()) bestScore = std::max(bestScore, d["score"].get<int>());
    for (auto& [name, pool] : d["track"]["pools"].items()) poolsCap = std::max(poolsCap, pool["size"].get<size_t>());
  }
  EXPECT_GT(bestScore, 5000) << "the bot keeps a run going for minutes";
  EXPECT_GT(poolsCap, 0u);
  EXPECT_LT(poolsCap, 400u) << "pools grow to a working size and stay there";

  const json& last = ds.back()["autoplay"];
  EXPECT_GE(last["deaths"].get<int>(), 4);
  EXPECT_EQ(last["restarts"], last["deaths"]) << "every death led into a new run";
  EXPECT_EQ(ds.back()["phase"], "Playing");
  EXPECT_EQ(ds.back()["screen"], "HUDController");
}

}  // namespace
