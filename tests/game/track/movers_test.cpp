// The scenery movers, the curve hand-over, the scene-event items and the clean-up markers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/colliders.h"
#include "game/core/GameManager.h"
#include "game/track/CowTranslate.h"
#include "game/track/DestroyObstacle.h"
#include "game/track/camera_pass.h"
#include "game/track/ItemControl.h"
#include "game/track/SetShaderOffsets.h"
#include "game/track/TranslationScript.h"
#include "tests/game/track/track_scene.h"

namespace {

using track_test::TrackScene;
constexpr double kStep = 0.02;  // one physics step per frame

// One sweeping object, set up to move straight up and down from y = 5, so that a test can follow a
// single coordinate.
struct Sweep : ::testing::Test {
  TrackScene s;
  eng::Object* o = nullptr;
  game::TranslationScript* t = nullptr;
  eng::MeshRenderer* r = nullptr;
  void SetUp() override {
    o = s.te->createObject("Balloon");
    // Inactive until every field is set, so the script first becomes active with this
    // configuration and not with its defaults.
    o->setActive(false);
    o->transform().setLocalPosition({2, 5, 7});
    r = o->addComponent<eng::MeshRenderer>();
    t = o->addComponent<game::TranslationScript>();
    t->translate = true;
    t->angle = 90;
    t->randomDirection = false;
    o->setActive(true);
  }
  // Steps until the next reversal; returns how many it took.
  int untilReversal() {
    // A change of counter marks a reversal. The limit of 1000 steps ends the loop for an object
    // that never turns, and the count returned then fails the callers' range checks.
    int before = t->counter, n = 0;
    while (t->counter == before && n < 1000) {
      s.te.frames(1, kStep);
      ++n;
    }
    return n;
  }
};

// The object covers 0.01 per step. It starts in the middle of its path, so the first leg is half
// as long as the others: 100 steps take it from 5 to 6, then 200 steps take it from 6 down to 4.
TEST_F(Sweep, MovesUpFirstThenTurnsAfterAHundredStepsAndEveryTwoHundredAfter) {
  s.te.frames(1, kStep);
  eng::Vec3 p = o->transform().localPosition();
  EXPECT_NEAR(p.x, 2, 1e-5);
  EXPECT_NEAR(p.y, 5.01, 1e-5) << "angle 90 with direction -1 moves along +y";
  EXPECT_EQ(p.z, 7);
  // The added 1 is the step already taken at the top of the test.
  EXPECT_NEAR(untilReversal() + 1, 100, 2);
  EXPECT_NEAR(o->transform().localPosition().y, 6, 0.02) << "one distance up";
  EXPECT_NEAR(untilReversal(), 200, 3);
  EXPECT_NEAR(o->transform().localPosition().y, 4, 0.02) << "then one distance down";
  EXPECT_NEAR(untilReversal(), 200, 3);
}

TEST_F(Sweep, BlinkModeShowsTheObjectForOneSweepInSix) {
  t->startFromBeginning = true;
  std::vector<bool> shownAfter;
  // Visibility is read just after each reversal, so each entry tells how the sweep that begins
  // there is shown. The sixth reversal turns the object on and the seventh turns it off again.
  for (int reversal = 1; reversal <= 7; ++reversal) {
    untilReversal();
    shownAfter.push_back(r->visible);
  }
  EXPECT_EQ(shownAfter, (std::vector<bool>{false, false, false, false, false, true, false}));
}

TEST(Movers, ACowWalksAlongItsOwnBackwardAxis) {
  TrackScene s;
  eng::Object* cow = s.te->createObject("Cow");
  // A yaw of 90 degrees turns local +z to world +x, so backward is -x, and 3 units a second for 2
  // seconds ends at x = -6. The tolerance of 0.06 is 0.02 seconds of walking.
  cow->transform().setRotation(eng::Quat::euler({0, 90, 0}));  // facing +x
  cow->addComponent<game::CowTranslate>()->speed = 3;
  s.te.seconds(2);
  eng::Vec3 p = cow->transform().position();
  EXPECT_NEAR(p.x, -6, 0.06);
  EXPECT_NEAR(p.z, 0, 1e-4);
}

TEST(Movers, TheCurveGoesToTheSharedTrackMaterial) {
  TrackScene s;
  // Set before the component exists, so its first frame already finds the curve to hand over.
  game::GameManager::Instance()->platformCurveAmount = {0.002f, -0.001f, 0, 0};
  eng::Object* a = s.te->createObject("Track A");
  a->addComponent<eng::MeshRenderer>()->material = "curve_test";
  a->addComponent<game::SetShaderOffsets>();
  s.te.frames(1);
  // The material is looked up by name and not through the renderer, which shows that the value
  // reached the shared one. The comparison is exact because the curve is passed on unchanged.
  EXPECT_EQ(eng::materials().get("curve_test").getVector("_QOffset"), (eng::Vec4{0.002f, -0.001f, 0, 0}));
}

struct TextureCase {
  int index;
  const char* shown;
};

class ItemTexture : public ::testing::TestWithParam<TextureCase> {};

// The indices -1 and 3 lie just outside the three textures on either side, while 0 and 2 are the
// first and last valid ones.
TEST_P(ItemTexture, AnIndexOutsideTheListShowsTheFirstTexture) {
  TrackScene s;
  eng::Object* o = s.te->createObject("Item");
  auto* r = o->addComponent<eng::MeshRenderer>();
  r->material = "item_test";
  auto* item = o->addComponent<game::ItemControl>();
  item->mat = r;
  item->tex = {"leaf", "stone", "shell"};
  item->ChangeTexture(GetParam().index);
  EXPECT_EQ(r->sharedMaterial().mainTexture, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Indices, ItemTexture,
                         ::testing::Values(TextureCase{-1, "leaf"}, TextureCase{3, "leaf"}, TextureCase{0, "leaf"},
                                           TextureCase{2, "shell"}),
                         [](const auto& p) { return "index" + std::to_string(p.index); });

TEST(Items, InitBulletSwitchesTheColliderOnAndTheItemGoesAfterItsWait) {
  TrackScene s;
  eng::Object* o = s.te->createObject("Item");
  auto* box = o->addComponent<eng::BoxCollider>();
  box->setEnabled(false);
  auto* item = o->addComponent<game::ItemControl>();
  item->coll = box;
  item->waitTime = 0.5f;
  // The reference reads as null once the object is gone, so it can still be asked after the wait,
  // when the raw pointer must not be used.
  eng::ObjRef ref = o;
  item->InitBullet();
  EXPECT_TRUE(box->enabled());
  // The two checks fall at 0.45 and 0.55 seconds, on either side of the 0.5 second wait.
  s.te.seconds(0.45);
  EXPECT_TRUE(ref.get());
  s.te.seconds(0.1);
  EXPECT_FALSE(ref.get());
}

TEST(Items, TwoDestructionsAskedInOneFrameEachKeepTheirOwnWait) {
  TrackScene s;
  eng::Object* o = s.te->createObject("Item");
  auto* box = o->addComponent<eng::BoxCollider>();
  auto* item = o->addComponent<game::ItemControl>();
  item->coll = box;
  eng::ObjRef ref = o;
  item->DestroyItem(0.3f);
  item->DestroyItem(2.0f);
  // 0.35 seconds is past the first wait and far short of the second, so the item can only be gone
  // if the first request kept its own time.
  s.te.seconds(0.35);
  EXPECT_FALSE(ref.get()) << "the first, shorter wait is not replaced by the second";
}

// An obstacle with its clean-up marker, as the pools hold them.
struct Obstacle : ::testing::Test {
  TrackScene s;
  eng::Object* obstacle = nullptr;
  void SetUp() override {
    obstacle = s.te->createObject("Obstacle");
    // The marker is added under an inactive parent, so its first activation comes from
    // placeAndActivate, with the obstacle already in position.
    obstacle->setActive(false);
    s.te->createObject("Marker", obstacle)->addComponent<game::DestroyObstacle>();
    s.cameraAt(0);
  }
  void placeAndActivate(float z) {
    // Position comes before activation: a marker woken first would start out from the place of the
    // previous use.
    obstacle->transform().setPosition({0, 0, z});
    obstacle->setActive(true);
  }
};

TEST_F(Obstacle, IsFreedOneSecondAfterActivationWhenAlreadyBehindTheCamera) {
  // The camera at 100 is already past the obstacle at 50, so the first test frees it. The checks
  // at 0.95 and 1.05 seconds bracket that moment. Freed here means deactivated, which is why the
  // pointer stays usable.
  s.cameraAt(100);
  placeAndActivate(50);
  s.te.seconds(0.95);
  EXPECT_TRUE(obstacle->activeSelf());
  s.te.seconds(0.1);
  EXPECT_FALSE(obstacle->activeSelf());
}

TEST_F(Obstacle, ReactivatedAheadOfTheCameraItWaitsForTheCameraAgain) {
  placeAndActivate(50);
  s.cameraAt(60);
  s.te.seconds(1.1);
  ASSERT_FALSE(obstacle->activeSelf());
  placeAndActivate(300);
  // Six seconds span several of the repeated tests, and none may free an obstacle at 300 while the
  // camera stands at 60.
  s.te.seconds(6);
  EXPECT_TRUE(obstacle->activeSelf());
  s.cameraAt(301);
  // A test may have run just before the camera moved, so a whole interval plus a small margin has
  // to pass.
  s.te.seconds(2.05);  // tests every 2 s
  EXPECT_FALSE(obstacle->activeSelf());
}

// Each deactivation must take its pending test with it. Otherwise five reuses would leave five
// calls in the scheduler. At z = 500 the obstacle is well ahead of the camera, so no round ends by
// being freed.
TEST_F(Obstacle, ReuseDoesNotPileUpTests) {
  const size_t before = s.te->scheduler().pendingCount();
  for (int i = 0; i < 5; ++i) {
    placeAndActivate(500);
    s.te.frames(3);
    obstacle->setActive(false);
  }
  EXPECT_EQ(s.te->scheduler().pendingCount(), before);
  placeAndActivate(500);
  EXPECT_EQ(s.te->scheduler().pendingCount(), before + 1);
}

// The markers' test follows every move of the camera, a move of its parent alone, and another
// camera taking over.
TEST(CameraPass, FollowsTheCameraWhenItOrItsParentMovesAndWhenAnotherCameraTakesOver) {
  TrackScene s;
  eng::Object* point = s.te->createObject("Point");
  point->transform().setPosition({0, 0, 50});
  const eng::Transform& at = point->transform();
  struct Step {
    float cameraZ;
    bool passed;
  };
  // The order matters: going back from 60 to 40 shows that an earlier "passed" is not kept. At
  // exactly 50 the point is level with the camera and does not yet count as passed; at 50.01 it
  // does.
  for (const Step& step : {Step{0, false}, Step{60, true}, Step{40, false}, Step{50, false}, Step{50.01f, true}}) {
    s.cameraAt(step.cameraZ);
    EXPECT_EQ(game::passedByMainCamera(at), step.passed) << "camera at " << step.cameraZ;
  }
  s.cameraAt(40);
  ASSERT_FALSE(game::passedByMainCamera(at));
  // The rig starts at the origin, so parenting leaves the camera at 40. Moving the rig by 100 then
  // puts it at 140, past the point at 50.
  eng::Object* rig = s.te->createObject("Rig");
  s.camera().object().setParent(rig);
  rig->transform().setPosition({0, 0, 100});  // the camera itself is not touched
  EXPECT_TRUE(game::passedByMainCamera(at));
  // The first camera last answered "passed". The new one at 10 is still short of the point, so a
  // false answer can only come from asking the camera that took over.
  s.camera().object().setActive(false);
  eng::Object* other = s.te->createObject("Other Camera");
  other->setTag("MainCamera");
  other->addComponent<eng::Camera>();
  other->transform().setPosition({0, 0, 10});
  EXPECT_FALSE(game::passedByMainCamera(at));
  other->setActive(false);
  EXPECT_FALSE(game::passedByMainCamera(at)) << "no camera: nothing is passed";
}

TEST(Pickups, PowerUpCreatePlacesOneAheadOfTheCameraThatGoesOnceTheCameraIsPast) {
  TrackScene s;
  s.cameraAt(40);
  auto* gm = game::GameManager::Instance();
  gm->PowerUpCreate();
  EXPECT_EQ(gm->pos.y, -1.2f);
  // The pickup is placed 200 ahead of the camera, which stands at 40.
  EXPECT_EQ(gm->pos.z, 240);
  EXPECT_TRUE(gm->pos.x == -3.5f || gm->pos.x == 0 || gm->pos.x == 3.5f);
  // Either kind may be placed, so both tags are searched, and together they must give exactly one
  // object.
  std::vector<eng::Object*> found = s.te->findWithTag("MagnetPower");
  for (eng::Object* o : s.te->findWithTag("JatPackPower")) found.push_back(o);
  ASSERT_EQ(found.size(), 1u);
  eng::ObjRef pickup = found[0];
  EXPECT_EQ(found[0]->transform().position(), gm->pos);
  EXPECT_EQ(found[0]->transform().rotation(), eng::Quat::identity());
  s.te.seconds(3);
  EXPECT_TRUE(pickup.get());
  // One unit past the pickup at 240. The three seconds before this showed that time alone does not
  // remove it.
  s.cameraAt(241);
  s.te.seconds(1.05);
  EXPECT_FALSE(pickup.get());
}

}  // namespace
