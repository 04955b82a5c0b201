// The clean-up components that keep coins and pickups out of obstacles, met through the
// real physics step.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/registry.h"
#include "engine/physics/colliders.h"
#include "engine/runtime/engine.h"
#include "tests/support/test_engine.h"

namespace {

// What the patch does to the other object: switch it off, or move it 4 up, 5 forward or 4 back
// along z. SelfHops moves the patch instead, by 2 up and 4 forward; Unchanged means that neither
// reacts.
enum class Effect { Off, Up4, Forward5, Back4, SelfHops, Unchanged };

struct CleanupCase {
  const char* component;
  const char* otherTag;
  Effect effect;
};

// Makes a 2 x 2 x 2 trigger centred on the given point, so it reaches 1 unit to each side. Pass
// body as true when the component under test does not add a Rigidbody itself.
eng::Object* box(eng::Engine& e, const char* name, const char* tag, eng::Vec3 at, bool body) {
  eng::Object* o = e.createObject(name);
  o->setTag(tag);
  o->transform().setPosition(at);
  auto* b = o->addComponent<eng::BoxCollider>();
  b->isTrigger = true;
  b->size = {2, 2, 2};
  if (body) o->addComponent<eng::Rigidbody>();
  return o;
}

void PrintTo(const CleanupCase& c, std::ostream* os) { *os << c.component << " meets " << c.otherTag; }

class Cleanup : public ::testing::TestWithParam<CleanupCase> {};

// Both boxes start at the same point, z 10, and so overlap fully. The moves are larger than the 2
// units needed to part them: after Up4 the other box spans y 3 to 5 and the patch -1 to 1. One
// shift therefore ends the contact, and the exact positions hold although three frames run.
TEST_P(Cleanup, ActsOnWhatOverlapsIt) {
  const auto& c = GetParam();
  testing_support::TestEngine te;
  eng::Vec3 at{0, 0, 10};
  // Mud brings its own body; the others carry one in the scene.
  bool mud = std::string(c.component) == "MudHurdles";
  eng::Object* patch = box(*te, "Patch", "Untagged", at, !mud);
  // Created by its registered name, which lets the table list components as plain strings.
  patch->addComponent(eng::Registry::get().create(c.component));
  eng::Object* other = box(*te, "Other", c.otherTag, at, false);
  te.frames(3);
  eng::Vec3 p = other->transform().position();
  eng::Vec3 self = patch->transform().position();
  switch (c.effect) {
    case Effect::Off: EXPECT_FALSE(other->activeSelf()); break;
    case Effect::Up4: EXPECT_EQ(p, (eng::Vec3{0, 4, 10})); break;
    case Effect::Forward5: EXPECT_EQ(p, (eng::Vec3{0, 0, 15})); break;
    case Effect::Back4: EXPECT_EQ(p, (eng::Vec3{0, 0, 6})); break;
    case Effect::SelfHops: EXPECT_EQ(self, (eng::Vec3{0, 2, 14})); break;
    // Checks both objects, since a wrong reaction could move either one.
    case Effect::Unchanged:
      EXPECT_TRUE(other->activeSelf());
      EXPECT_EQ(p, at);
      EXPECT_EQ(self, at);
      break;
  }
}

using E = Effect;
// The same tag can get a different answer from each component: a Coin is switched off by
// MudHurdles but lifted by WaterColliderScript, and an alphabet is pushed forward by the first and
// left alone by the second.
INSTANTIATE_TEST_SUITE_P(
    Components, Cleanup,
    ::testing::Values(CleanupCase{"MudHurdles", "Coin", E::Off}, CleanupCase{"MudHurdles", "JatPackPower", E::Forward5},
                      CleanupCase{"MudHurdles", "alphabet", E::Forward5}, CleanupCase{"MudHurdles", "Train", E::Unchanged},
                      CleanupCase{"WaterColliderScript", "Coin", E::Up4},
                      CleanupCase{"WaterColliderScript", "Train", E::Off},
                      CleanupCase{"WaterColliderScript", "MagnetPower", E::Off},
                      CleanupCase{"WaterColliderScript", "alphabet", E::Unchanged},
                      CleanupCase{"TouchWithHurdle", "Coin", E::Off},
                      CleanupCase{"TouchWithHurdle", "LargeBarigade", E::Off},
                      CleanupCase{"TouchWithHurdle", "DoubleCoin", E::Back4},
                      CleanupCase{"AlphabetsTouchHurdle", "Train", E::SelfHops},
                      CleanupCase{"AlphabetsTouchHurdle", "Coin", E::Unchanged},
                      CleanupCase{"HurdleForCoins", "alphabet", E::Off}, CleanupCase{"HurdleForCoins", "Coin", E::Off},
                      CleanupCase{"HurdleForCoins", "Train", E::Unchanged}),
    [](const auto& p) { return std::string(p.param.component) + "_" + p.param.otherTag; });

// One hop is not enough here, so the letter has to go on hopping while the overlap lasts.
TEST(Cleanup, ALetterInsideATallTrainHopsUntilItIsClearOfIt) {
  testing_support::TestEngine te{{.dataRoot = testing_support::gameDataRoot()}};
  eng::Object* train = box(*te, "Train", "Train", {0, 3, 10}, false);
  // Centred at y 3 and z 10, the train fills y 0 to 6 and z -2 to 22.
  train->getComponent<eng::BoxCollider>()->size = {3, 6, 24};
  // The letter starts low inside the train. With hops as in the table above, three bring its
  // origin to y 6.1 and z 16: above the roof at 6 and still short of the end at 22. The real
  // template is used, hence the game's data root.
  eng::Object* letter = te->instantiate(*te->templateAsset("progression/letters/A"), {0, 0.1f, 4}, eng::Quat::identity());
  te.frames(10);
  const eng::Aabb& l = letter->getComponent<eng::BoxCollider>()->bounds();
  EXPECT_FALSE(l.overlaps(train->getComponent<eng::BoxCollider>()->bounds()));
  EXPECT_GT(l.min.y, 6.0f) << "over the roof, not pushed past the train's end";
  EXPECT_LT(l.max.y, 12.0f) << "no hops once clear";
}

TEST(Cleanup, AMudPatchClearsOnlyTheFirstCoinEachTimeItIsEnabled) {
  testing_support::TestEngine te;
  eng::Object* mud = box(*te, "Mud", "Untagged", {0, 0, 10}, false);
  mud->addComponent(eng::Registry::get().create("MudHurdles"));
  eng::Object* first = box(*te, "Coin1", "Coin", {0, 0, 10}, false);
  te.frames(3);
  // Spans z 9.5 to 11.5 and so overlaps the patch at 9 to 11; it is spared because the patch is
  // spent, not because it is out of reach.
  eng::Object* second = box(*te, "Coin2", "Coin", {0, 0, 10.5f}, false);
  te.frames(3);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf()) << "the patch has given up its body";
  // Switching the patch off and on readies it for one more coin. The first coin is already
  // inactive and does not use that up.
  mud->setActive(false);
  mud->setActive(true);
  te.frames(3);
  EXPECT_FALSE(second->activeSelf()) << "enabled again, it clears the next one";
}

// Complements the test above: there the second coin arrives later, here the contacts come
// together, so the patch must stop after its first coin even within one step.
TEST(Cleanup, AMudPatchUnderARowOfCoinsClearsOnlyTheFirstOfThem) {
  testing_support::TestEngine te;
  eng::Object* mud = box(*te, "Mud", "Untagged", {0, 0, 10}, false);
  mud->addComponent(eng::Registry::get().create("MudHurdles"));
  // All three overlap the patch in the same physics step.
  std::vector<eng::Object*> coins;
  for (float z : {9.5f, 10.0f, 10.5f}) coins.push_back(box(*te, "Coin", "Coin", {0, 0, z}, false));
  te.frames(3);
  int left = 0;
  for (eng::Object* c : coins) left += c->activeSelf() ? 1 : 0;
  // Counts the coins left instead of naming the one cleared, as the order of contacts within a
  // step is not part of the rule.
  EXPECT_EQ(left, 2);
}

}  // namespace
