// A pressable 3D object calls its method by name 0.2 s after a press on its collider.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/ui/object_switch.h"
#include "game/ui/screens/MyButtonScript.h"
#include "tests/support/pick_scene.h"
#include "tests/support/test_engine.h"

namespace {

// Builds a small scene with a camera, a pressable box and a switch that can hide a lamp, so the
// lamp's state tells whether the button's call went through. Presses go in as pointer input at the
// spot where the camera sees the box, and time is then advanced past the delay. No game data is
// loaded.
struct ThreeDButton : ::testing::Test {
  testing_support::TestEngine te;
  eng::Object* lamp = nullptr;  // what the button switches off
  game::MyButtonScript* button = nullptr;
  const eng::Vec3 kAt{3, -2, 30};

  void SetUp() override {
    testing_support::addPickCamera(*te);
    lamp = te->createObject("Lamp");
    auto* sw = te->createObject("Switch")->addComponent<eng::ObjectSwitch>();
    sw->target = lamp->ref();
    button = testing_support::addPickBox(*te, "Button", kAt)->addComponent<game::MyButtonScript>();
    button->scriptToCall = eng::Ref<eng::Component>(sw);
    button->methodToInvoke = "Hide";
    te.frames(1);
    // Drops whatever setup logged, so that later checks see only the test's own messages.
    eng::Log::take();
  }
  void pressAt(eng::Vec2 p) {
    te->input().pointerDown(p);
    te->input().pointerUp(p);
    te.frames(1);
  }
  // Taking the log empties it, so a second call sees only newer messages. An empty mention is
  // found in every text and therefore matches any error.
  bool loggedError(const std::string& mention) {
    for (auto& l : eng::Log::take())
      if (l.level == eng::LogLevel::Error && l.text.find(mention) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ThreeDButton, APressOnTheDrawnObjectCallsTheMethodAFifthOfASecondLater) {
  pressAt(testing_support::seenAt(*te, kAt));
  // With the frame inside pressAt() this is still short of 0.2 s; the next 0.1 s carries it past.
  te.seconds(0.15);
  EXPECT_TRUE(lamp->activeSelf());
  te.seconds(0.1);
  EXPECT_FALSE(lamp->activeSelf());
}

TEST_F(ThreeDButton, APressBesideItDoesNothing) {
  pressAt(testing_support::seenAt(*te, kAt) + eng::Vec2{60, 0});
  te.seconds(0.5);
  EXPECT_TRUE(lamp->activeSelf());
}

TEST_F(ThreeDButton, WithoutATargetAPressDoesNothing) {
  button->scriptToCall = {};
  pressAt(testing_support::seenAt(*te, kAt));
  te.seconds(0.5);
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_FALSE(loggedError(""));
}

TEST_F(ThreeDButton, AnUnknownMethodIsReportedByName) {
  button->methodToInvoke = "Explode";
  pressAt(testing_support::seenAt(*te, kAt));
  te.seconds(0.5);
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_TRUE(loggedError("\"Explode\""));
}

}  // namespace
