// Clips pose a model's parts by role: the run swings legs against each other, the fall
// turns the body back, the roll turns it over once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/model.h"
#include "engine/render/pose.h"

namespace {

eng::Model figure() {
  const char* doc = R"({"parts": [
    {"name": "body", "primitives": [{"shape": "box", "position": [0, 2, 0]}]},
    {"name": "leg_l", "role": "leg_l", "pivot": [-0.2, 1.2, 0], "mirror": "leg_r",
     "primitives": [{"shape": "box", "position": [-0.2, 0.6, 0], "size": [0.2, 1.2, 0.2]}]},
    {"name": "wing_l", "role": "wing_l", "pivot": [-0.5, 2, 0], "mirror": "wing_r",
     "primitives": [{"shape": "box", "position": [-1, 2, 0], "size": [1, 0.1, 0.5]}]}]})";
  eng::Model m;
  std::string error;
  EXPECT_TRUE(eng::parseModel(nlohmann::json::parse(doc), "figure", m, error)) << error;
  return m;
}

// Where a point of a part ends up, in model space.
eng::Vec3 placed(const eng::Pose& p, size_t part, eng::Vec3 point) {
  return p.root.transformPoint(p.parts[part].transformPoint(point));
}

TEST(ClipNames, MatchTheGamesClipsWhateverTheirSpelling) {
  struct Case {
    const char* name;
    eng::ClipKind kind;
  };
  const Case cases[] = {{"Run", eng::ClipKind::Run},        {"run_fast", eng::ClipKind::Run},
                        {"Jump", eng::ClipKind::Jump},      {"Roll", eng::ClipKind::Roll},
                        {"DeathOne", eng::ClipKind::Death}, {"Flying", eng::ClipKind::Fly},
                        {"Idle", eng::ClipKind::Idle},      {"", eng::ClipKind::Idle}};
  for (const Case& c : cases) EXPECT_EQ(eng::clipKindFor(c.name), c.kind) << c.name;
}

TEST(Posing, RunSwingsTheLegsAgainstEachOtherAndBack) {
  eng::Model m = figure();
  eng::Pose p;
  const eng::Vec3 footL{-0.2f, 0, 0}, footR{0.2f, 0, 0};
  eng::PoseInput in{eng::ClipKind::Run, 0.15f, 0.6f, 0};  // a quarter stride
  eng::poseModel(m, 3, in, p);
  float zl = p.parts[1].transformPoint(footL).z, zr = p.parts[2].transformPoint(footR).z;
  EXPECT_GT(std::fabs(zl), 0.3f);
  EXPECT_NEAR(zl, -zr, 1e-4f);
  in.clipSeconds = 0.45f;  // three quarters: the other way round
  eng::poseModel(m, 3, in, p);
  EXPECT_NEAR(p.parts[1].transformPoint(footL).z, -zl, 1e-3f);
  EXPECT_EQ(p.parts[0].m[12], 0);  // the unposed body stays where it is in its part
}

TEST(Posing, DeathFallsBackwardsAndStaysDown) {
  eng::Model m = figure();
  eng::Pose p;
  eng::PoseInput in{eng::ClipKind::Death, 0, 1, 0};
  eng::poseModel(m, 3, in, p);
  const eng::Vec3 head{0, 3, 0};
  EXPECT_NEAR(placed(p, 0, head).z, 0, 1e-4f);
  in.clipSeconds = 1.5f;
  eng::poseModel(m, 3, in, p);
  eng::Vec3 fallen = placed(p, 0, head);
  EXPECT_LT(fallen.z, -2.5f);  // the runner runs towards +z: the head is now behind
  EXPECT_LT(fallen.y, 0.5f);
}

TEST(Posing, RollTurnsOnceOverTheClip) {
  eng::Model m = figure();
  eng::Pose p;
  const eng::Vec3 top{0, 2.5f, 0};
  eng::PoseInput in{eng::ClipKind::Roll, 0.25f, 0.5f, 0};  // half way: upside down
  eng::poseModel(m, 3, in, p);
  EXPECT_LT(placed(p, 0, top).y, 0.9f);
  in.clipSeconds = 0.5f;  // the end: upright again (curled a little lower)
  eng::poseModel(m, 3, in, p);
  EXPECT_GT(placed(p, 0, top).y, 1.5f);
  EXPECT_NEAR(placed(p, 0, top).z, 0, 1e-3f);
}

TEST(Posing, FlyingFlapsTheWingsMirrored) {
  eng::Model m = figure();
  eng::Pose p;
  eng::PoseInput in{eng::ClipKind::Fly, 0.06f, 0.7f, 0};
  eng::poseModel(m, 3, in, p);
  float yl = p.parts[3].transformPoint({-1.5f, 2, 0}).y, yr = p.parts[4].transformPoint({1.5f, 2, 0}).y;
  EXPECT_GT(std::fabs(yl - 2), 0.2f);
  EXPECT_NEAR(yl, yr, 1e-3f);
}

}  // namespace
