// No block may demand the impossible: every block template, swapped or not and with every
// choice of barricade sizes, leaves a way through at each speed of a run, and ends with
// the runner settled in a lane by the next platform, where the next block begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/physics/colliders.h"
#include "game/core/GameManager.h"
#include "game/runner/PlayerScript.h"
#include "game/track/BlockScript.h"
#include "tests/game/track/track_courses.h"
#include "tests/support/test_engine.h"

namespace {

namespace fs = std::filesystem;
using game::lanes::Course;
using game::lanes::LanePlanner;
using game::lanes::RunnerModel;

// The start speed, then the four steps of the run.
constexpr float kSpeeds[] = {35, 40, 45, 50, 55};

// The runner as the game scene and the runner's template make it.
RunnerModel runnerModel(eng::SceneLibrary& lib) {
  RunnerModel m;
  nlohmann::json scene;
  std::string err;
  if (eng::readJsonFile(lib.scenePath("Game Play"), scene, err))
    for (auto& o : scene["objects"])
      for (auto& c : o.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "GameManager") {
          if (c.contains("lanePositions"))
            for (size_t i = 0; i < 3; ++i) m.laneX[i] = c["lanePositions"][i].get<float>();
          m.jumpSpeed = c.value("jumpHeight", m.jumpSpeed);
          m.gravity = c.value("gravity", m.gravity);
          m.sideSpeed = c.value("playerLeftRightSpeed", m.sideSpeed);
        }
  if (eng::Object* p = lib.templateAsset("runner/Player", err))
    if (auto* cc = p->getComponent<eng::CharacterController>()) m.size = cc->size;
  m.rollSeconds = static_cast<float>(game::PlayerScript::kRollSeconds);
  return m;
}

// The run's start speed as the game scene sets it.
float startSpeed(eng::SceneLibrary& lib) {
  nlohmann::json scene;
  std::string err;
  if (eng::readJsonFile(lib.scenePath("Game Play"), scene, err))
    for (auto& o : scene["objects"])
      for (auto& c : o.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "GameManager") return c.value("playerStartSpeed", game::GameManager{}.playerStartSpeed);
  return game::GameManager{}.playerStartSpeed;
}

struct Track {
  testing_support::TestEngine te{{.dataRoot = testing_support::gameDataRoot()}};
  eng::SceneLibrary& lib = te->scenes();
  RunnerModel model = runnerModel(lib);
  LanePlanner planner{model};
  track_test::PoolShapes pools;
  float shortestPlatform = 1e9f;
  std::vector<std::string> blockTemplates;  // template names holding a BlockScript

  Track() {
    std::string err;
    pools = track_test::poolShapes(lib, "track/ObjectPoolingManager", err);
    EXPECT_TRUE(err.empty()) << err;
    const fs::path root = fs::path(lib.dataRoot()) / "templates";
    for (auto& f : fs::recursive_directory_iterator(root / "track")) {
      if (f.path().extension() != ".json") continue;
      std::string name = fs::relative(f.path(), root).replace_extension().string();
      eng::Object* t = lib.templateAsset(name, err);
      if (!t) continue;
      if (t->getComponent<game::BlockScript>()) blockTemplates.push_back(name);
      if (eng::Object* sp = t->findChild("Spwan Point")) shortestPlatform = std::min(shortestPlatform, sp->transform().position().z);
    }
  }
};

std::string describe(const track_test::Block& b, bool swapped, unsigned large) {
  std::string s = b.name + (swapped ? " swapped" : "") + (b.barricades() ? ", barricades" : "");
  for (int k = 0; k < b.barricades(); ++k) s += (large >> k) & 1u ? " large" : " small";
  return s;
}

TEST(TrackFairness, EveryBlockTemplateLeavesAWayThroughAtEverySpeed) {
  Track t;
  ASSERT_GE(t.blockTemplates.size(), 13u);
  const float start = startSpeed(t.lib);
  EXPECT_NE(std::find(std::begin(kSpeeds), std::end(kSpeeds), start), std::end(kSpeeds))
      << "the run starts at speed " << start << ", which the proof does not cover";
  ASSERT_LT(t.shortestPlatform, 1e9f) << "no platform template with a \"Spwan Point\"";
  const LanePlanner::StateSet settled = t.planner.steadySet();
  for (const std::string& name : t.blockTemplates) {
    std::string err;
    track_test::Block b = track_test::blockOf(*t.lib.templateAsset(name, err));
    // The next block's lead-in must stay clear: nothing of this one may reach past its platform.
    EXPECT_LE(b.contentEnd(), t.shortestPlatform) << name << " reaches onto the next platform";
    const unsigned combos = 1u << b.barricades();
    std::vector<std::string> stuck;
    for (int swapped = 0; swapped < 2; ++swapped)
      for (unsigned large = 0; large < combos; ++large) {
        Course c = track_test::courseOf(b, t.pools, t.model.laneX, swapped != 0, large, t.shortestPlatform);
        for (float speed : kSpeeds) {
          LanePlanner::StateSet from = t.planner.survivable(c, speed, settled);
          std::string lanes;
          for (int lane = 0; lane < 3; ++lane)
            if (!from[static_cast<size_t>(lane)].test(LanePlanner::kGround)) lanes += " " + std::to_string(lane);
          if (!lanes.empty())
            stuck.push_back(describe(b, swapped != 0, large) + " at speed " + std::to_string(static_cast<int>(speed)) +
                            ": no way through from lane" + lanes);
        }
      }
    std::string shown;
    for (size_t i = 0; i < stuck.size() && i < 4; ++i) shown += "\n  " + stuck[i];
    EXPECT_TRUE(stuck.empty()) << name << " fails in " << stuck.size() << " ways, such as:" << shown;
  }
}

}  // namespace

namespace {

struct RuleCase {
  const char* block;
  unsigned largeMask;  // barricade sizes, as in courseOf
  bool passable;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.block << " " << c.largeMask; }

class PlannerRules : public ::testing::TestWithParam<RuleCase> {};

// The planner knows what each volume does: trains, water, tunnels and solid walls across
// the track stop every runner; barricades are jumped or rolled under; mud is harmless.
TEST_P(PlannerRules, FixtureBlockIsPassableExactlyWhenTheRulesAllow) {
  Track t;
  eng::SceneLibrary fixtures(testing_support::fixturesRoot());
  std::string err;
  eng::Object* root = fixtures.templateAsset(std::string("track/planner/") + GetParam().block, err);
  ASSERT_TRUE(root) << err;
  track_test::Block b = track_test::blockOf(*root);
  Course c = track_test::courseOf(b, t.pools, t.model.laneX, false, GetParam().largeMask, 400);
  for (float speed : kSpeeds) {
    LanePlanner::StateSet from = t.planner.survivable(c, speed, t.planner.steadySet());
    bool any = false;
    for (int lane = 0; lane < 3; ++lane) any = any || from[static_cast<size_t>(lane)].test(LanePlanner::kGround);
    EXPECT_EQ(any, GetParam().passable) << "speed " << speed;
    if (GetParam().passable) {
      auto moves = t.planner.plan(c, speed, 1, t.planner.steadySet());
      ASSERT_TRUE(moves.has_value()) << "speed " << speed;
      EXPECT_EQ(static_cast<int>(moves->size()), t.planner.frames(c, speed));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, PlannerRules,
                         ::testing::Values(RuleCase{"ThreeTrainsAbreast", 0, false},
                                           RuleCase{"OneUnitSwitch", 0, false},
                                           RuleCase{"BarricadeRow", 0b000, true},
                                           RuleCase{"BarricadeRow", 0b111, true},
                                           RuleCase{"BarricadeRow", 0b010, true},
                                           RuleCase{"WaterAcross", 0, false},
                                           RuleCase{"ShortWater", 0, true},
                                           RuleCase{"MudAcross", 0, true},
                                           RuleCase{"TunnelWall", 0, false},
                                           RuleCase{"LowTunnel", 0, true},
                                           RuleCase{"SolidWall", 0, false}),
                         [](const auto& p) { return std::string(p.param.block) + std::to_string(p.param.largeMask); });

}  // namespace

namespace {

// A runner whose moves take more states than the planner can check gets no answer rather
// than a wrong one: a wall across the whole track at every height stops everyone.
struct LimitCase {
  const char* what;
  RunnerModel model;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.what; }

class PlannerLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(PlannerLimits, AWallAcrossTheTrackIsNeverPassable) {
  LanePlanner planner(GetParam().model);
  Course c;
  c.length = 200;
  c.boxes.push_back({eng::Aabb{{-20, -1, 100}, {20, 60, 101}}, game::lanes::Hazard::DeadlyAtAnyHeight});
  for (float speed : kSpeeds) {
    LanePlanner::StateSet from = planner.survivable(c, speed, planner.steadySet());
    for (int lane = 0; lane < 3; ++lane)
      EXPECT_FALSE(from[static_cast<size_t>(lane)].test(LanePlanner::kGround))
          << "lane " << lane << ", speed " << speed;
    EXPECT_FALSE(planner.plan(c, speed, 1, planner.steadySet()).has_value()) << "speed " << speed;
  }
}

RunnerModel slowSideways() {
  RunnerModel m;
  m.sideSpeed = 5;  // a lane change of many frames: more lane-change states than fit the masks
  return m;
}
RunnerModel fineFrames() {
  RunnerModel m;
  m.frameSeconds = 1.0f / 480;  // a jump and a roll of many frames: more heights than fit
  m.sideSpeed = 240;            // lane changes as many frames long as by default
  return m;
}

INSTANTIATE_TEST_SUITE_P(Models, PlannerLimits,
                         ::testing::Values(LimitCase{"default", RunnerModel{}},
                                           LimitCase{"slowSideways", slowSideways()},
                                           LimitCase{"fineFrames", fineFrames()}),
                         [](const auto& p) { return std::string(p.param.what); });

}  // namespace
