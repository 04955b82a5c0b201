// The railway track model: its mesh spans the piece with rails on every lane, and its file
// parameters are checked where they enter.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/render/mesh_data.h"
#include "engine/render/model.h"
#include "game/game_types.h"
#include "game/track/track_mesh.h"

namespace {

using nlohmann::json;

// Both detail levels are built from the same default parameters and length, so the index counts
// differ by detail alone.
TEST(TrackPiece, SpansItsLengthWithRailsOnEveryLane) {
  game::TrackParams t;
  eng::MeshData near = game::buildTrackMesh(t, 40);
  eng::MeshData far = game::buildTrackMesh(t, 40, eng::Detail::Far);
  EXPECT_NEAR(near.bounds.min.z, 0, 1e-4);
  EXPECT_NEAR(near.bounds.max.z, 40, 1e-4);
  EXPECT_NEAR(near.bounds.max.y, 0.34, 1e-3);  // the rail tops
  EXPECT_NEAR(near.bounds.max.x - near.bounds.min.x, t.width, 1e-3);
  EXPECT_LT(far.indices.size(), near.indices.size() / 2);  // no sleepers far away
  // Rail-coloured vertices sit either side of each lane.
  uint8_t rail[4];
  // The colour is packed the way the vertices store it, so the bytes can be compared exactly; only
  // red and green are checked.
  eng::packColor(t.rail, 1, rail);
  for (float lane : t.lanes) {
    int beside = 0;
    // The inner fabs folds both sides of the lane together, the outer one allows 0.1 around half
    // the gauge. With a gauge of 1.4, vertices 0.6 to 0.8 from the lane centre count, on the left
    // or the right.
    for (auto& v : near.vertices)
      if (v.rgba[0] == rail[0] && v.rgba[1] == rail[1] && std::fabs(std::fabs(v.position.x - lane) - t.railGauge * 0.5f) < 0.1f)
        ++beside;
    EXPECT_GT(beside, 0) << "lane " << lane;
  }
}

TEST(TrackPiece, FileParametersAreReadOrRefusedByName) {
  game::registerGameTypes();
  eng::Model m;
  std::string error;
  ASSERT_TRUE(eng::parseModel(json::parse(R"({"generator": "track", "track": {"width": 16, "rail": "#d7dce2"}})"),
                              "platform", m, error))
      << error;
  // An assertion, because the generator is called below and an empty one must stop the test here.
  ASSERT_TRUE(m.generator);
  // The document gives no far distance, so this value has to come from choosing the track
  // generator.
  EXPECT_EQ(m.farDistance, game::kTrackFarDistance);
  eng::MeshData mesh = m.generator(20, eng::Detail::Near);
  EXPECT_NEAR(mesh.bounds.max.x - mesh.bounds.min.x, 16, 1e-3);

  struct Bad {
    const char* track;
    const char* mention;
  };
  // The first case pins the whole path from model name to key; the others match only the tail of
  // the message.
  for (const Bad& b : {Bad{R"({"sleeperSpacing": 0.1})", "platform: track: sleeperSpacing: must be at least 0.25"},
                       Bad{R"({"lanes": []})", "lanes: expected a list"},
                       Bad{R"({"width": "wide"})", "width: expected a number"},
                       Bad{R"({"rails": 2})", "unknown key \"rails\""}}) {
    // The model is fresh for each case but the error string is shared. Each case looks for
    // different text, so a message left by the case before does not satisfy the next.
    eng::Model bad;
    std::string doc = std::string(R"({"generator": "track", "track": )") + b.track + "}";
    EXPECT_FALSE(eng::parseModel(json::parse(doc), "platform", bad, error)) << b.track;
    EXPECT_NE(error.find(b.mention), std::string::npos) << error;
  }
}

}  // namespace
