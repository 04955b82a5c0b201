// Copying objects into the world and destroying parts of them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_system.h"
#include "engine/core/links.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_engine.h"

namespace {

// Starts small engines and checks what the world does with copies placed under a parent, with a
// template that is asked to lose a component, and with the subsystems it hands out. Each test
// makes its own TestEngine and works through it. The scope of that engine matters in the last
// test, which closes it before asking whether a world still exists. The template test empties the
// log just before it acts, so the count read at the end covers only what it caused.
TEST(World, ACopyPlacedInWorldSpaceKeepsTheOriginalsWorldPose) {
  testing_support::TestEngine te;
  eng::Object* holder = te->createObject("holder");
  holder->transform().setLocalPosition({10, 0, 0});
  // The turn is needed: with a holder that is only shifted, a copy that lost its parent's rotation
  // would still pass.
  holder->transform().setLocalRotation(eng::Quat::euler({0, 90, 0}));
  eng::Object* original = te->createObject("original", holder);
  original->transform().setLocalPosition({1, 2, 3});
  eng::Object* target = te->createObject("target");
  target->transform().setLocalPosition({0, 0, 5});

  eng::Object* inWorld = te->instantiate(*original, target, true);
  // A copy that merely kept its local values under the target would land at (1, 2, 8), since the
  // target is unturned at z = 5.
  eng::Vec3 want = original->transform().position();
  EXPECT_LT(eng::Vec3::distance(inWorld->transform().position(), want), 1e-4f);
  eng::Quat r = inWorld->transform().rotation(), wantR = original->transform().rotation();
  // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1 and its
  // size is compared.
  EXPECT_NEAR(std::fabs(r.x * wantR.x + r.y * wantR.y + r.z * wantR.z + r.w * wantR.w), 1.0f, 1e-5f);

  eng::Object* local = te->instantiate(*original, target, false);
  EXPECT_EQ(local->transform().localPosition(), original->transform().localPosition());
}

TEST(World, DestroyingAComponentOfATemplateLeavesTheTemplateWhole) {
  // Declared before the engine, so the folder is destroyed after it.
  testing_support::TempDir root;
  std::filesystem::create_directories(root.path() + "/templates");
  std::ofstream(root.path() + "/templates/box.json") << R"({"name": "Box", "components": [{"type": "BoxCollider"}]})";
  testing_support::TestEngine te({.dataRoot = root.path()});
  eng::Object* asset = te->templateAsset("box");
  ASSERT_TRUE(asset);
  eng::Log::take();
  te->destroy(asset->getComponent<eng::BoxCollider>());
  // Runs a frame so that a removal put off until later in the frame would show up in the check
  // below.
  te.frames(1);
  EXPECT_TRUE(asset->getComponent<eng::BoxCollider>());
  EXPECT_TRUE(te->instantiate(*asset)->getComponent<eng::BoxCollider>()) << "later copies are whole too";
  EXPECT_EQ(eng::Log::take().size(), 1u) << "the refused destroy is reported";
}

// Components reach their subsystem through the world, never through the engine: each slot
// must hold the engine's own subsystem, and a world without an engine must hand out none.
TEST(World, ItsServicesAreTheEnginesOwnSubsystems) {
  {
    testing_support::TestEngine te;
    eng::World& w = eng::World::get();
    EXPECT_EQ(&w, static_cast<eng::World*>(&te.get()));
    EXPECT_EQ(&w.service<eng::Input>(), &te->input());
    EXPECT_EQ(&w.service<eng::PhysicsWorld>(), &te->physics());
    EXPECT_EQ(&w.service<eng::UiSystem>(), &te->ui());
    EXPECT_EQ(&w.service<eng::AudioSystem>(), &te->audio());
    EXPECT_EQ(&w.service<eng::SettingsStore>(), &te->store());
    EXPECT_EQ(&w.service<eng::RenderSettings>(), &te->render());
    EXPECT_EQ(&w.service<eng::LinkOpener>(), &te->links());
  }
  EXPECT_FALSE(eng::World::exists()) << "the world goes with its engine";
  eng::World bare;
  // findService can answer null, while service returns a reference and so has no way to say that
  // nothing is there.
  EXPECT_EQ(bare.findService<eng::PhysicsWorld>(), nullptr);
  EXPECT_EQ(bare.findService<eng::UiSystem>(), nullptr);
}

}  // namespace
