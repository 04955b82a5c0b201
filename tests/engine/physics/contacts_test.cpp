// Trigger contacts: when pairs begin, that still pairs keep their state, and that a step
// notices bodies that come and go, volumes placed into a body, and contacts switched off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "tests/support/test_engine.h"

namespace {

// Collects trigger contacts as strings and compares them with the list a scene should give. Every
// object that carries a ContactLog appends its own line to this shared list, so one new pair of
// logged objects adds two strings. The fixture empties the list before each test and builds boxes
// that carry a log. A test then moves, enables or disables things and runs a physics step, and
// only what a step sees can begin or end a contact. Order in the list is part of what is checked.
std::vector<std::string> gEnters;

// Records "<own object> touched <other object>" for every contact it is told of.
class ContactLog : public eng::Component {
 public:
  void onTriggerEnter(eng::Collider& other) override {
    gEnters.push_back(object().name() + " touched " + other.object().name());
  }
};

// Holds a fresh engine for each test, since the test framework builds a new fixture object every
// time.
struct Contacts : ::testing::Test {
  testing_support::TestEngine te;
  void SetUp() override {
    // The static local makes the registration run once per process, while SetUp runs before every
    // test.
    static bool registered = [] {
      eng::Registry::get().add<ContactLog>("ContactLogProbe");
      return true;
    }();
    (void)registered;
    // The list is global and would otherwise still hold the contacts of the test before.
    gEnters.clear();
  }
  // The box gets no Rigidbody here. Tests add one where they need it, because two triggers without
  // a body never touch.
  eng::Object* box(const char* name, eng::Vec3 at, bool trigger) {
    eng::Object* o = te->createObject(name);
    o->transform().setPosition(at);
    o->addComponent<eng::BoxCollider>()->isTrigger = trigger;
    o->addComponent<ContactLog>();
    return o;
  }
  void step() { te->step(0.02); }  // one physics step per frame
};

TEST_F(Contacts, APairBeginsOnceAndAgainOnlyAfterItHasEnded) {
  eng::Object* gate = box("gate", {0, 0, 0}, true);
  eng::Object* runner = box("runner", {0, 0, 5}, false);
  runner->addComponent<eng::Rigidbody>();
  // Shows the pair apart first, so the contact that follows is a real beginning.
  step();
  EXPECT_TRUE(gEnters.empty());
  runner->transform().setPosition({0, 0, 0.5f});
  step();
  step();
  step();  // standing still inside: no new contact
  EXPECT_EQ(gEnters, (std::vector<std::string>{"runner touched gate", "gate touched runner"})) << "the body first";
  runner->transform().setPosition({0, 0, 30});
  // This step has to see the runner far away. Without it the pair would never be found apart, and
  // the total would stay at 2 instead of reaching 4.
  step();
  runner->transform().setPosition({0, 0, 0});
  step();
  EXPECT_EQ(gEnters.size(), 4u) << "out and back in is a new contact";
  (void)gate;
}

TEST_F(Contacts, AVolumePlacedIntoAStillBodyTouchesIt) {
  eng::Object* body = box("mud", {0, 0, 0}, true);
  body->addComponent<eng::Rigidbody>();
  eng::Object* coin = box("coin", {0, 0, 100}, true);
  step();
  // By now the body has stood still for two steps. Only the coin moves next, so the step must
  // notice moved volumes as well as moved bodies.
  step();
  EXPECT_TRUE(gEnters.empty());
  coin->transform().setPosition({0, 0.2f, 0});
  step();
  EXPECT_EQ(gEnters, (std::vector<std::string>{"mud touched coin", "coin touched mud"}));
}

TEST_F(Contacts, ABodyAddedToAStillVolumeStartsItsContacts) {
  eng::Object* water = box("water", {0, 0, 0}, true);
  box("barricade", {0, 0.5f, 0}, true);
  step();
  step();
  EXPECT_TRUE(gEnters.empty()) << "two triggers without a body never touch";
  // Nothing has moved since the first step. The new body alone must make the overlapping pair
  // count, and its object is told first.
  water->addComponent<eng::Rigidbody>();
  step();
  EXPECT_EQ(gEnters, (std::vector<std::string>{"water touched barricade", "barricade touched water"}));
}

// A body on a parent carries the volumes below it; when it stops, they are still volumes
// again, and one that was switched off meanwhile finds the body as it is when it comes back.
TEST_F(Contacts, VolumesFollowABodyOnTheirParentAsItStartsAndStops) {
  eng::Object* cart = te->createObject("cart");
  auto* rb = cart->addComponent<eng::Rigidbody>();
  // Switched off before the volumes are hung below it, so the first step finds them with no
  // running body.
  rb->setEnabled(false);
  eng::Object* load = box("load", {0, 0, 0}, true);
  load->setParent(cart);
  eng::Object* spare = box("spare", {0, 0, 40}, true);
  spare->setParent(cart);
  eng::Object* gate = box("gate", {0, 0.2f, 0}, true);
  eng::Object* far = box("far gate", {0, 0.2f, 40}, true);
  step();
  EXPECT_TRUE(gEnters.empty()) << "no body yet";
  // The spare goes off before the body starts, so it is not there for the start. It lies over the
  // far gate, yet only the load's pair is reported.
  spare->setActive(false);
  rb->setEnabled(true);
  step();
  EXPECT_EQ(gEnters, (std::vector<std::string>{"load touched gate", "gate touched load"}));
  gEnters.clear();
  spare->setActive(true);
  // No step runs between switching the spare on and the body off, so no step sees the spare with a
  // running body.
  rb->setEnabled(false);
  gate->transform().setPosition({0, 0, 30});
  // Ends the old pair while the gate is away. When the gate comes back to the load, a contact
  // could only be a new one, and none may appear.
  step();
  gate->transform().setPosition({0, 0.2f, 0});
  step();
  EXPECT_TRUE(gEnters.empty()) << "the body stopped: two still triggers";
  spare->setActive(false);
  rb->setEnabled(true);
  step();
  EXPECT_EQ(gEnters, (std::vector<std::string>{"load touched gate", "gate touched load"}));
  gEnters.clear();
  spare->setActive(true);
  step();
  EXPECT_EQ(gEnters, (std::vector<std::string>{"spare touched far gate", "far gate touched spare"}))
      << "the spare, back under a cart that started while it was off";
  (void)far;
}

TEST_F(Contacts, AControllerWithContactsOffAndOnAgainTouchesAgainWithoutMoving) {
  box("coin", {0, 1, 0}, true);
  eng::Object* runner = te->createObject("runner");
  runner->addComponent<ContactLog>();
  auto* cc = runner->addComponent<eng::CharacterController>();
  step();
  // Two strings are one pair told to both sides. The controller counts as a body here, as no
  // Rigidbody is added.
  ASSERT_EQ(gEnters.size(), 2u);
  cc->detectCollisions = false;
  // The step with contacts off is what ends the pair. Turning the flag off and on with no step
  // between would go unseen.
  step();
  cc->detectCollisions = true;
  step();
  EXPECT_EQ(gEnters.size(), 4u);
}

TEST_F(Contacts, NewContactsOfOneStepArriveBodyByBodyInTheOrderVolumesCameIn) {
  eng::Object* a = box("a", {0, 0, 50}, true);
  eng::Object* b = box("b", {0, 0, 50}, true);
  eng::Object* runner = box("runner", {0, 0, 0}, false);
  runner->addComponent<eng::Rigidbody>();
  step();
  b->transform().setPosition({0, 0, 0.3f});  // moved first, came in second
  // The volumes a and b now overlap each other too, but neither has a body, so the count below is
  // 2 pairs and not 3.
  a->transform().setPosition({0, 0, 0.1f});
  step();
  EXPECT_EQ(gEnters, (std::vector<std::string>{"runner touched a", "a touched runner", "runner touched b",
                                               "b touched runner"}));
  EXPECT_EQ(te->physics().contactCount(), 2u);
}

TEST_F(Contacts, SolidsStopAControllerAndTriggersDoNot) {
  // The floor's top is at y = -0.5 + 1 / 2 = 0, the height where the runner must end although it
  // is asked to go from 1 down to -2.
  box("floor", {0, -0.5f, 0}, false)->getComponent<eng::BoxCollider>()->size = {10, 1, 10};
  box("mist", {0, 0.5f, 3}, true);
  eng::Object* runner = te->createObject("runner");
  auto* cc = runner->addComponent<eng::CharacterController>();
  cc->center = {0, 0.9f, 0};
  runner->transform().setPosition({0, 1, 0});
  cc->move({0, -3, 3});
  EXPECT_NEAR(runner->transform().position().y, 0, 1e-4) << "the floor holds it";
  EXPECT_NEAR(runner->transform().position().z, 3, 1e-4) << "the mist does not";
  EXPECT_TRUE(cc->isGrounded());
}

}  // namespace
