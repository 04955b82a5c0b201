// Managers reached through a static accessor: the claimed one, the look-up, a new engine.
#include <gtest/gtest.h>

#include "engine/core/singleton.h"
#include "engine/runtime/engine.h"
#include "tests/support/test_engine.h"

namespace {

// Claims only when told to, so the same type can show both the look-up and a claim overriding it.
class Manager : public eng::Component, public eng::Singleton<Manager> {
 public:
  bool claimOnWake = false;
  void awake() override {
    if (claimOnWake) claimInstance();
  }
};
// Claims on every awake and has no look-up to fall back on, so an instance that never woke can't
// be found.
class LastMade : public eng::Component, public eng::Singleton<LastMade, eng::InstanceLookup::ClaimedOnly> {
 public:
  void awake() override { claimInstance(); }
};

TEST(Singleton, LooksUpTheFirstLiveOneAndKeepsItUntilItIsDestroyed) {
  testing_support::TestEngine te;
  EXPECT_EQ(Manager::Instance(), nullptr) << "none in the world";
  eng::Object* hidden = te->createObject("hidden");
  hidden->setActive(false);
  auto* first = hidden->addComponent<Manager>();
  auto* second = te->createObject("second")->addComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), first) << "inactive objects count, in creation order";
  EXPECT_EQ(Manager::instance(), Manager::Instance());

  te->destroy(hidden);
  // Instance skips a component as soon as destruction is requested, unlike getComponent, which
  // still returns it until the frame ends.
  EXPECT_EQ(Manager::Instance(), second) << "one about to be destroyed is passed over at once";
  te.frames(1);
  EXPECT_EQ(Manager::Instance(), second);
}

TEST(Singleton, AClaimWinsOverTheLookUp) {
  testing_support::TestEngine te;
  auto* found = te->createObject("a")->addComponent<Manager>();
  // Makes the looked-up component the remembered answer, so the later claim has something to
  // replace.
  EXPECT_EQ(Manager::Instance(), found);
  eng::Object* b = te->createObject("b");
  // Keeping the object inactive delays awake until claimOnWake is set; on an active object awake
  // would run inside addComponent and see false.
  b->setActive(false);
  auto* claimer = b->addComponent<Manager>();
  claimer->claimOnWake = true;
  b->setActive(true);
  EXPECT_EQ(Manager::Instance(), claimer);
}

TEST(Singleton, ClaimedOnlyGivesTheLastClaimAndNothingElse) {
  testing_support::TestEngine te;
  eng::Object* unwoken = te->createObject("unwoken");
  unwoken->setActive(false);
  unwoken->addComponent<LastMade>();
  EXPECT_EQ(LastMade::instance(), nullptr) << "no look-up: only a claim counts";
  auto* one = te->createObject("one")->addComponent<LastMade>();
  auto* two = te->createObject("two")->addComponent<LastMade>();
  // Each one claims inside its own addComponent, so the later claim replaces the earlier.
  EXPECT_EQ(LastMade::instance(), two);
  te->destroy(&two->object());
  te.frames(1);
  EXPECT_EQ(LastMade::instance(), nullptr) << "a destroyed claim reads as empty, not as the older one";
  (void)one;
}

TEST(Singleton, ANewEngineStartsWithNoneAndNoEngineGivesNone) {
  {
    testing_support::TestEngine te;
    te->createObject("m")->addComponent<Manager>();
    te->createObject("l")->addComponent<LastMade>();
    // Both accessors are filled before the restart; otherwise the null checks below would pass
    // even if an old pointer were kept.
    ASSERT_TRUE(Manager::Instance());
    ASSERT_TRUE(LastMade::instance());
    te.restart();
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(LastMade::instance(), nullptr);
  }
  // The inner scope has ended and taken the engine with it, so this asks with no engine at all.
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_EQ(LastMade::instance(), nullptr);
}

}  // namespace
