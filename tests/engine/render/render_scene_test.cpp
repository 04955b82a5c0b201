// The 3D pass's frame as gathered from the scene: what the camera sees, grouped by mesh.
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/render/camera.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/label3d.h"
#include "engine/render/model_library.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_settings.h"
#include "engine/render/world_bend.h"
#include "engine/runtime/engine.h"
#include "tests/support/test_engine.h"

namespace {

// Members are built in declaration order, so models_ has to stay above scene_, whose constructor
// takes it. The engine comes first and so outlives both of them on the way down.
class SceneGather : public ::testing::Test {
 protected:
  // The camera sits 9 up and 14 behind the origin, pitched by 14 degrees. An object at z 10 is
  // therefore about 24 ahead of it, an offset to remember when reading the distances in these
  // tests.
  SceneGather() : models_({testing_support::gameDataRoot() + "/models"}), scene_(models_) {
    eng::Object* cam = (*e_).createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 9, -14});
    cam->transform().setRotation(eng::Quat::euler({14, 0, 0}));
    camera_ = cam->addComponent<eng::Camera>();
    camera_->farClipPlane = 200;
  }
  // The mesh name also serves as the object's name. The renderer is returned so that a test can
  // hide it, move it to another layer or tint it before collect() runs.
  eng::MeshRenderer* renderer(const char* mesh, eng::Vec3 at, const char* material = "default") {
    eng::Object* o = (*e_).createObject(mesh);
    o->transform().setPosition(at);
    auto* r = o->addComponent<eng::MeshRenderer>();
    r->mesh = mesh;
    r->material = material;
    return r;
  }
  int instancesOf(int mesh) const {
    for (auto* b : scene_.batches())
      if (b->mesh == mesh) return static_cast<int>(b->instances.size());
    return 0;
  }
  // The null argument stands for the missing font atlas that the label test depends on. The aspect
  // is that of a 540 x 960 portrait screen, 0.5625, which narrows the view sideways.
  void collect() { scene_.collect(*e_, nullptr, 540.0f / 960.0f); }
  testing_support::TestEngine e_;
  eng::ModelLibrary models_;
  eng::SceneCollector scene_;
  eng::Camera* camera_ = nullptr;
};

// The coins stand at z 10, 13, 16, 19 and 22, so all of them are in view. Six renderers become one
// batch of five coins and one batch holding the box.
TEST_F(SceneGather, RepeatedMeshesShareOneBatch) {
  for (int i = 0; i < 5; ++i) renderer("coin", {0, 0, 10.0f + static_cast<float>(i) * 3});
  renderer("box", {3, 0, 10});
  collect();
  EXPECT_EQ(scene_.stats().renderers, 6);
  EXPECT_EQ(scene_.batches().size(), 2u);
  EXPECT_EQ(scene_.stats().instances, 6);
}

// Five of the six coins are left out, but only the three outside the view volume count as culled.
// The hidden one and the one on a masked layer are dropped without being counted.
TEST_F(SceneGather, LeavesOutWhatTheCameraCannotSee) {
  renderer("coin", {0, 0, 20});                      // seen
  renderer("coin", {0, 0, -40});                     // behind the camera
  renderer("coin", {0, 0, 400});                     // past the far clip plane
  renderer("coin", {200, 0, 30});                    // far off to the side
  renderer("coin", {0, 0, 25})->visible = false;     // switched off
  renderer("coin", {0, 0, 30})->object().setLayer(8);
  // This clears bit 8 alone, so the camera still sees every other layer.
  camera_->cullingMask = ~(1 << 8);
  collect();
  EXPECT_EQ(scene_.stats().instances, 1);
  EXPECT_EQ(scene_.stats().culled, 3);
}

// From the camera at z -14 the coins are roughly 74 and 164 away. The first is short of the fog's
// end at 80. The second is beyond it but within the far plane of 200, so only the fog can remove
// it.
TEST_F(SceneGather, ThingsWhollyInTheFogAreLeftOut) {
  auto& rs = (*e_).render();
  rs.fog = true;
  rs.fogStartDistance = 40;
  rs.fogEndDistance = 80;
  renderer("coin", {0, 0, 60});   // in the fog, still partly seen
  renderer("coin", {0, 0, 150});  // past its end: all fog colour
  collect();
  EXPECT_EQ(scene_.stats().instances, 1);
  EXPECT_EQ(scene_.stats().culled, 1);
  rs.fog = false;  // without fog the far one shows again
  collect();
  EXPECT_EQ(scene_.stats().instances, 2);
}

// Both renderers name the same mesh, yet they land in two batches because the distant one is given
// a mesh with fewer triangles. The comparison needs the near coin's batch to come first.
TEST_F(SceneGather, FarThingsUseTheirFarMesh) {
  renderer("coin", {0, 0, 10});
  renderer("coin", {0, 0, 120});
  collect();
  ASSERT_EQ(scene_.batches().size(), 2u);
  EXPECT_LT(models_.triangleCount(scene_.batches()[1]->mesh), models_.triangleCount(scene_.batches()[0]->mesh));
}

// The box takes the bend set on its own material, while the cone's material sets none here and so
// gets the scene's curve. Instances are told apart by their x bend, so the order of the batches
// does not matter.
TEST_F(SceneGather, BendComesFromTheMaterialElseTheSceneSetting) {
  eng::materials().get("track").setVector("_QOffset", {0.002f, -0.001f, 0, 0});
  (*e_).render().curveOffset = {0.0005f, 0, 0, 0};
  renderer("box", {0, 0, 20}, "track");
  renderer("cone", {0, 0, 20});
  collect();
  ASSERT_EQ(scene_.batches().size(), 2u);
  for (auto* b : scene_.batches()) {
    const auto& inst = b->instances[0];
    bool track = std::fabs(inst.bend[0] - 0.002f) < 1e-7f;
    if (!track) {
      EXPECT_FLOAT_EQ(inst.bend[0], 0.0005f);
    } else {
      EXPECT_FLOAT_EQ(inst.bend[1], -0.001f);
    }
  }
  // The CPU copy of the bend moves a point 100 ahead by curve * 100^2.
  eng::Vec3 bent = eng::bendViewPoint({1, 2, -100}, {0.002f, -0.001f});
  // The squared distance is 10000, so x becomes 1 + 0.002 * 10000 = 21 and y becomes 2 - 0.001 *
  // 10000 = -8.
  EXPECT_FLOAT_EQ(bent.x, 21);
  EXPECT_FLOAT_EQ(bent.y, -8);
}

TEST_F(SceneGather, PaletteComesFromTheMainTextureAndTintFromTheColor) {
  eng::materials().get("runner_3").mainTexture = "girl_3";
  auto* a = renderer("girl", {0, 0, 10}, "runner_3");
  auto* b = renderer("girl", {3.5f, 0, 10});
  b->color = {0.5f, 1, 1, 1};
  collect();
  // Six parts each, and the two girls do not share meshes: their dresses differ.
  EXPECT_EQ(scene_.batches().size(), 12u);
  // Only the second girl has a red of 0.5, so finding that value in any instance shows that the
  // renderer's colour reached the tint.
  bool tinted = false;
  for (auto* batch : scene_.batches())
    for (auto& inst : batch->instances) tinted = tinted || inst.tint[0] == 0.5f;
  EXPECT_TRUE(tinted);
  (void)a;
}

TEST_F(SceneGather, PosedPartsFollowTheAnimationClip) {
  auto* r = renderer("girl", {0, 0, 10});
  auto* anim = r->object().addComponent<eng::Animation>();
  anim->clips = {{"Run", 0.6f, true}};
  collect();
  std::vector<std::vector<float>> idle;
  // The sixteen matrix floats are copied out, so the idle pose is still there to compare after the
  // next collect(). The comparison goes by index and needs both collections to give the batches in
  // the same order.
  for (auto* b : scene_.batches()) idle.emplace_back(b->instances[0].modelView, b->instances[0].modelView + 16);
  anim->play("Run");
  e_.frames(9);  // 0.15 s: a quarter stride
  collect();
  int moved = 0;
  for (size_t i = 0; i < scene_.batches().size(); ++i)
    moved += std::vector<float>(scene_.batches()[i]->instances[0].modelView,
                                scene_.batches()[i]->instances[0].modelView + 16) != idle[i];
  EXPECT_EQ(moved, 6);  // every part: the legs and arms swing, the whole body bobs and leans
}

TEST_F(SceneGather, LabelsBecomeGlyphQuadsOnlyWithAFont) {
  eng::Object* o = (*e_).createObject("Letter");
  o->transform().setPosition({0, 3, 30});
  o->addComponent<eng::Label3D>()->text = "W";
  collect();
  EXPECT_TRUE(scene_.labelVertices().empty());  // no atlas: nothing to draw with
}

// The same camera is collected twice. Its background colour is the clear colour until fog is
// switched on, and then the fog colour replaces it, so that distant things fade into the sky.
TEST_F(SceneGather, SkyIsTheCameraColourOrTheFogWhenFogIsOn) {
  camera_->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
  collect();
  EXPECT_EQ(scene_.view().clearColor, camera_->backgroundColor);
  (*e_).render().fog = true;
  (*e_).render().fogColor = {0.9f, 0.8f, 0.7f, 1};
  collect();
  EXPECT_EQ(scene_.view().clearColor, (*e_).render().fogColor);
  EXPECT_TRUE(scene_.view().fog);
}

// The times are passed in as seconds, so nothing waits. With input at 10, the pacer still runs at
// full rate at 11 and has slowed down by 13. An interval of 0 means no limit.
TEST(FramePacing, SlowsDownOnStillMenusOnly) {
  eng::FramePacer pacer;
  pacer.noteInput(10);
  EXPECT_EQ(pacer.minFrameInterval(11), 0);  // just touched
  EXPECT_GT(pacer.minFrameInterval(13), 0);  // nothing for a while
  bool playing = true;
  // The callback is static and captures a local by reference. It has to be cleared before the test
  // returns, or later pacers would read a dead variable.
  eng::FramePacer::setRunPlaying([&] { return playing; });
  EXPECT_EQ(pacer.minFrameInterval(13), 0);  // a run keeps the full rate
  playing = false;
  EXPECT_NEAR(pacer.minFrameInterval(13), 1.0 / eng::FramePacer::kIdleFps, 1e-9);
  eng::FramePacer::setRunPlaying(nullptr);
}

}  // namespace
