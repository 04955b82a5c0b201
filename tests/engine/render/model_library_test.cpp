// The model library over the game's own data/models: every model loads, and the ones the
// game places by size have the size it expects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/model_library.h"
#include "game/game_types.h"
#include "tests/support/test_engine.h"

namespace {

// The game's models include its own generated ones (the track), known once its types are.
eng::ModelLibrary gameModels() {
  // The types must be registered before a model file that names one of the game's generators is
  // parsed. Several tests call this, so the registration has to bear being run again in one
  // process.
  game::registerGameTypes();
  return eng::ModelLibrary({testing_support::gameDataRoot() + "/models"});
}

TEST(GameModels, EveryFileLoadsAndBuilds) {
  // The error count at the end covers the whole log, so earlier entries must go first.
  eng::Log::clear();
  auto lib = gameModels();
  int seen = 0;
  for (auto& entry : std::filesystem::directory_iterator(testing_support::gameDataRoot() + "/models")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    const eng::Model* m = lib.find(name);
    // On failure the last pending log line is shown, as find itself only returns null.
    ASSERT_NE(m, nullptr) << name << ": " << (eng::Log::pending().empty() ? "" : eng::Log::pending().back().text);
    const auto& meshes = lib.meshesFor(*m, m->defaultPalette, {1, 1, 30});
    // A generated model has a single mesh whatever its parts list holds; any other model has one
    // mesh per part.
    ASSERT_EQ(meshes.partMeshes.size(), m->generator ? 1u : m->parts.size()) << name;
    for (int id : meshes.partMeshes) EXPECT_GT(lib.triangleCount(id), 0u) << name;
    ++seen;
  }
  // A lower limit, so that an empty or wrong folder cannot pass by looping over nothing.
  EXPECT_GE(seen, 25);
  EXPECT_EQ(eng::Log::errorCount(), 0);
}

TEST(ModelNames, ANameThatLeavesTheModelsFolderIsRefusedAndNothingOutsideIsRead) {
  testing_support::TempDir root;
  std::filesystem::create_directories(root.path() + "/data/models/props");
  const std::string model = R"({"primitives": [{"shape": "box"}]})";
  // Placed where the first two bad names lead: two levels above data/models is the temporary root.
  // The file exists and is a valid model, so a null result means the name was refused and not that
  // nothing was found.
  std::ofstream(root.path() + "/outside.json") << model;
  std::ofstream(root.path() + "/data/models/props/crate.json") << model;
  eng::ModelLibrary lib({root.path() + "/data/models"});
  eng::Log::take();
  EXPECT_NE(lib.find("props/crate"), nullptr);
  for (const char* name : {"../../outside", "props/../../../outside", "/etc/hostname", "props\\crate", ""}) {
    EXPECT_EQ(lib.find(name), nullptr) << name;
    // Taking the lines empties the log, so each name is held to exactly one message of its own. A
    // message from the good lookup above would make the first count 2.
    auto lines = eng::Log::take();
    ASSERT_EQ(lines.size(), 1u) << name;
    EXPECT_NE(lines[0].text.find("not a model name"), std::string::npos) << lines[0].text;
  }
}

struct Expected {
  const char* model;
  eng::Vec3 size;       // of the bounds
  eng::Vec3 minCorner;  // where the origin sits
  float tolerance;
};

class ModelSizes : public ::testing::TestWithParam<Expected> {};

TEST_P(ModelSizes, MatchTheWorldScale) {
  auto lib = gameModels();
  const auto& e = GetParam();
  const eng::Model* m = lib.find(e.model);
  ASSERT_NE(m, nullptr);
  const auto& b = lib.meshesFor(*m, m->defaultPalette, {1, 1, 1}).bounds;
  eng::Vec3 size = b.max - b.min;
  EXPECT_NEAR(size.x, e.size.x, e.tolerance);
  EXPECT_NEAR(size.y, e.size.y, e.tolerance);
  EXPECT_NEAR(size.z, e.size.z, e.tolerance);
  EXPECT_NEAR(b.min.x, e.minCorner.x, e.tolerance);
  EXPECT_NEAR(b.min.y, e.minCorner.y, e.tolerance);
  EXPECT_NEAR(b.min.z, e.minCorner.z, e.tolerance);
}

// The model name becomes the end of the test's name, so it must be unique in this list and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ModelSizes,
                         ::testing::Values(Expected{"girl", {1.34f, 3.0f, 1.3f}, {-0.67f, 0, -0.7f}, 0.15f},
                                           Expected{"train_car", {3.2f, 6.0f, 24.0f}, {-1.6f, 0, 0}, 0.7f},
                                           Expected{"barricade_small", {3.0f, 1.6f, 0.7f}, {-1.5f, 0, -0.35f}, 0.1f},
                                           Expected{"barricade_large", {3.0f, 5.7f, 0.9f}, {-1.5f, 0, -0.45f}, 0.1f},
                                           // Unit-sized models fill the box the renderer's size gives.
                                           Expected{"train", {1, 1, 1}, {-0.5f, -0.5f, -0.5f}, 0.03f},
                                           Expected{"grass", {1, 1, 1}, {-0.5f, -0.5f, -0.5f}, 0.001f}),
                         [](const auto& p) { return std::string(p.param.model); });

TEST(ModelLibraryNames, UnknownNameIsReportedOnceAndShapesAreBuiltIn) {
  // Keeps the expected error out of the test output.
  eng::Log::setEcho(false);
  eng::Log::clear();
  auto lib = gameModels();
  EXPECT_EQ(lib.find("no_such_thing"), nullptr);
  // The second lookup must fail again without a second message, so the library has to remember
  // names it has already reported.
  EXPECT_EQ(lib.find("no_such_thing"), nullptr);
  auto lines = eng::Log::take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("\"no_such_thing\""), std::string::npos);
  EXPECT_NE(lines[0].text.find("built-in shape"), std::string::npos);
  const eng::Model* box = lib.find("box");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->builtin);
}

TEST(ModelLibraryNames, LongBuiltInShapesAreBuiltAtTheirSize) {
  auto lib = gameModels();
  const eng::Model* box = lib.find("box");
  const auto& small = lib.meshesFor(*box, "", {2, 2, 2});
  // The first result is still held by reference here, so building another size must not move or
  // drop it.
  const auto& longOne = lib.meshesFor(*box, "", {1, 1, 40});
  EXPECT_EQ(small.bakedScale, (eng::Vec3{1, 1, 1}));
  // The long box has its length built into the mesh and is cut into more triangles. The 2 x 2 x 2
  // box keeps a baked scale of 1, which leaves its size to be applied later.
  EXPECT_EQ(longOne.bakedScale, (eng::Vec3{1, 1, 40}));
  EXPECT_GT(lib.triangleCount(longOne.partMeshes[0]), lib.triangleCount(small.partMeshes[0]));
}

TEST(ModelLibraryNames, FirstFolderWins) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.path() + "/models");
  // A lone sphere, so the shape checked below tells which folder the coin came from.
  std::ofstream(dir.path() + "/models/coin.json") << R"({"primitives": [{"shape": "sphere"}]})";
  eng::ModelLibrary lib({dir.path() + "/models", testing_support::gameDataRoot() + "/models"});
  const eng::Model* coin = lib.find("coin");
  ASSERT_NE(coin, nullptr);
  ASSERT_EQ(coin->parts[0].primitives.size(), 1u);
  EXPECT_EQ(coin->parts[0].primitives[0].params.shape, eng::Shape::Sphere);
  EXPECT_NE(lib.find("girl"), nullptr);  // the second folder still answers
}

}  // namespace
