// The pictures match the rules: each thing that can be hit or picked up is drawn where its
// contact volume is and about as tall, so what the player dodges is what the game tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/model.h"
#include "engine/render/model_library.h"
#include "engine/runtime/engine.h"
#include "tests/support/test_engine.h"

namespace {

// World box of everything the template draws while it is shown.
eng::Aabb drawnBox(eng::Object& root, eng::ModelLibrary& models) {
  // Templates are measured as they stand, without making a copy of them, so the box is where the
  // template itself lies.
  std::vector<eng::MeshRenderer*> renderers;
  root.getComponentsInChildren(renderers, false);
  eng::Aabb all{};
  // The first corner starts the box. Merging into the zero box instead would stretch the result to
  // the world origin. With nothing to draw the zero box is returned.
  bool first = true;
  for (eng::MeshRenderer* r : renderers) {
    // This looks at the object's own flag alone, so a part switched off by itself is left out
    // whatever its parents' state.
    if (!r->object().activeSelf()) continue;
    const eng::Model* model = models.find(r->mesh);
    if (!model) continue;
    // The renderer's size goes both into the choice of meshes and into their placing, so the box
    // is the one drawn at that size.
    const auto& meshes = models.meshesFor(*model, model->defaultPalette, r->size);
    const eng::Mat4 world = meshes.placing(r->transform().localToWorld(), r->size);
    const eng::Aabb& b = meshes.bounds;
    // The three low bits of i pick min or max on x, y and z: i = 5 gives max x, min y, max z. All
    // eight corners are needed, because under a rotation any of them can become the outermost.
    for (int i = 0; i < 8; ++i) {
      eng::Vec3 c = world.transformPoint({i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z});
      all = first ? eng::Aabb{c, c} : all.merged(eng::Aabb{c, c});
      first = false;
    }
  }
  return all;
}

class ModelFit : public ::testing::TestWithParam<const char*> {};

TEST_P(ModelFit, IsDrawnOverItsContactVolumeAndAboutAsTall) {
  testing_support::TestEngine te{{.dataRoot = testing_support::gameDataRoot()}};
  eng::ModelLibrary models({testing_support::gameDataRoot() + "/models"});
  eng::Object* root = te->templateAsset(GetParam());
  ASSERT_TRUE(root);
  eng::Collider* volume = root->getComponent<eng::Collider>();
  ASSERT_TRUE(volume) << "the root carries the contact volume";
  const eng::Aabb hit = volume->bounds();
  const eng::Aabb drawn = drawnBox(*root, models);

  auto centre = [](const eng::Aabb& b) { return (b.min + b.max) * 0.5f; };
  EXPECT_NEAR(centre(drawn).x, centre(hit).x, 0.5f);
  EXPECT_NEAR(centre(drawn).z, centre(hit).z, 1.0f);
  // One-sided on purpose: a picture may reach below its volume, but may start at most 0.5 above
  // it.
  EXPECT_LE(drawn.min.y, hit.min.y + 0.5f) << "drawn floating above where it is hit";
  // The ratio compares the heights of the tops above y = 0, not the heights of the boxes. A
  // contact top at 2.0 accepts a drawn top between 1.6 and 2.6. The floor of 0.01 keeps a volume
  // that ends at or below zero from dividing by zero or turning the sign.
  const float ratio = drawn.max.y / std::max(hit.max.y, 0.01f);
  EXPECT_GT(ratio, 0.8f) << "drawn top " << drawn.max.y << ", contact top " << hit.max.y;
  EXPECT_LT(ratio, 1.3f) << "drawn top " << drawn.max.y << ", contact top " << hit.max.y;
}

INSTANTIATE_TEST_SUITE_P(Templates, ModelFit,
                         ::testing::Values("runner/Player", "track/pools/RedTrain", "track/pools/GreenTrain",
                                           "track/pools/SlantTrain", "track/pools/SmallBarigade",
                                           "track/pools/LargeBarigade", "track/powerups/DoubleCoinPickup",
                                           "track/powerups/JetpackPickup", "track/powerups/MagnetPickup",
                                           "track/MovingTrain", "gameplay/Hurdle"),
                         [](const auto& p) {
                           // Test names may not hold a slash, so only the last part of the path is
                           // kept: "track/pools/RedTrain" becomes "RedTrain". Two templates with
                           // the same last part would clash.
                           std::string n = p.param;
                           return n.substr(n.rfind('/') + 1);
                         });

}  // namespace
