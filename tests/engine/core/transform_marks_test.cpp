// The marks a transform carries so caches (the physics step's boxes) learn a move without
// walking parent chains: a move marks the moved transform and everything under it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "tests/support/test_engine.h"

namespace {

struct Marks {
  uint64_t world, place;
};

Marks marksOf(const eng::Object* o) { return {o->transform().worldStamp(), o->transform().worldPlaceStamp()}; }

// root / mid / leaf, and a sibling of mid.
struct Chain {
  eng::Object* root;
  eng::Object* mid;
  eng::Object* leaf;
  eng::Object* sibling;
};

Chain makeChain(eng::Engine& e) {
  Chain c;
  c.root = e.createObject("root");
  c.mid = e.createObject("mid", c.root);
  c.leaf = e.createObject("leaf", c.mid);
  c.sibling = e.createObject("sibling", c.root);
  return c;
}

TEST(TransformMarks, AMoveMarksTheMovedTransformAndItsSubtreeOnly) {
  struct Case {
    std::string what;
    std::function<void(Chain&)> change;
    // Which of mid and leaf see their world mark change, and their place mark.
    bool midWorld, midPlace, leafWorld, leafPlace, siblingWorld;
  };
  const std::vector<Case> cases = {
      {"root moves", [](Chain& c) { c.root->transform().setLocalPosition({1, 0, 0}); }, true, true, true, true, true},
      {"root turns", [](Chain& c) { c.root->transform().setLocalRotation(eng::Quat::euler({0, 30, 0})); }, true, true,
       true, true, true},
      {"mid moves", [](Chain& c) { c.mid->transform().setLocalPosition({0, 2, 0}); }, true, true, true, true, false},
      {"mid scales", [](Chain& c) { c.mid->transform().setLocalScale({2, 2, 2}); }, true, true, true, true, false},
      // A turn about its own centre leaves a turn-blind shape where it was, but not its children.
      {"mid turns", [](Chain& c) { c.mid->transform().setLocalRotation(eng::Quat::euler({0, 0, 45})); }, true, false,
       true, true, false},
      {"leaf turns", [](Chain& c) { c.leaf->transform().setLocalRotation(eng::Quat::euler({10, 0, 0})); }, false,
       false, true, false, false},
      {"leaf moves to the sibling", [](Chain& c) { c.leaf->setParent(c.sibling); }, false, false, true, true, false},
      {"sibling moves", [](Chain& c) { c.sibling->transform().setLocalPosition({0, 0, 3}); }, false, false, false,
       false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing_support::TestEngine te;
    Chain c = makeChain(*te);
    const Marks mid = marksOf(c.mid), leaf = marksOf(c.leaf), sibling = marksOf(c.sibling);
    k.change(c);
    const Marks mid2 = marksOf(c.mid), leaf2 = marksOf(c.leaf), sibling2 = marksOf(c.sibling);
    EXPECT_EQ(mid2.world != mid.world, k.midWorld);
    EXPECT_EQ(mid2.place != mid.place, k.midPlace);
    EXPECT_EQ(leaf2.world != leaf.world, k.leafWorld);
    EXPECT_EQ(leaf2.place != leaf.place, k.leafPlace);
    EXPECT_EQ(sibling2.world != sibling.world, k.siblingWorld);
    // Read again with nothing moved: the marks stand.
    EXPECT_EQ(marksOf(c.leaf).world, leaf2.world);
    EXPECT_EQ(marksOf(c.mid).place, mid2.place);
  }
}

TEST(TransformMarks, EveryMoveAfterAReadIsSeenEvenWhenTheSubtreeWasMarkedBefore) {
  testing_support::TestEngine te;
  Chain c = makeChain(*te);
  // Mid marks its subtree; leaf is read; the root then moves: leaf must see a new mark
  // though mid was marked since the last read of mid.
  c.mid->transform().setLocalPosition({1, 0, 0});
  const uint64_t leafSeen = c.leaf->transform().worldStamp();
  c.root->transform().setLocalPosition({0, 0, 9});
  EXPECT_NE(c.leaf->transform().worldStamp(), leafSeen);

  // A child attached under a freshly marked parent, then a move higher up, reaches the child.
  c.mid->transform().setLocalPosition({2, 0, 0});
  eng::Object* late = te->createObject("late");
  const uint64_t lateSeen = late->transform().worldPlaceStamp();
  late->setParent(c.mid, false);
  const uint64_t attached = late->transform().worldPlaceStamp();
  EXPECT_NE(attached, lateSeen);
  c.root->transform().setLocalRotation(eng::Quat::euler({0, 90, 0}));
  EXPECT_NE(late->transform().worldPlaceStamp(), attached);
}

TEST(TransformMarks, AVolumeUnderAMovingParentMeetsWhatItsParentBroughtItTo) {
  // The physics step keeps last step's box for a volume whose mark did not change; a move two
  // levels up must reach it.
  testing_support::TestEngine te;
  eng::Object* root = te->createObject("root");
  eng::Object* mid = te->createObject("mid", root);
  eng::Object* volume = te->createObject("volume", mid);
  volume->addComponent<eng::BoxCollider>()->isTrigger = true;
  eng::Object* body = te->createObject("body");
  body->transform().setLocalPosition({0, 0, 50});
  body->addComponent<eng::BoxCollider>();
  body->addComponent<eng::Rigidbody>();
  te.frames(2);
  EXPECT_EQ(te->physics().contactCount(), 0u);
  root->transform().setLocalPosition({0, 0, 50});
  te.frames(2);
  EXPECT_EQ(te->physics().contactCount(), 1u);
}

}  // namespace
