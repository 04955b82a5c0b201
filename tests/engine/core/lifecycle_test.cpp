// The order of component callbacks, timed calls and routines within frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "tests/support/test_engine.h"

namespace {

// Every Probe appends here, so entries from different callbacks land in one sequence. The vector
// outlives each engine, which is why tests clear it before reading.
std::vector<std::string> gCalls;

// Records each callback as tag and name, turning the order of a frame into a plain list to
// compare.
class Probe : public eng::Component {
 public:
  std::string tag = "p";
  void awake() override { gCalls.push_back(tag + ".awake"); }
  void onEnable() override { gCalls.push_back(tag + ".onEnable"); }
  void start() override {
    gCalls.push_back(tag + ".start");
    // Asked for in start with no delay, so the call fires within the same frame, after update.
    invoke("Timed", 0);
    startRoutine("Steps");
  }
  void fixedUpdate() override {
    // A frame may hold several physics steps. Logging only the first keeps the expected lists
    // independent of how many ran.
    if (!sawFixed_) gCalls.push_back(tag + ".fixedUpdate");
    sawFixed_ = true;
  }
  void update() override { gCalls.push_back(tag + ".update"); }
  void lateUpdate() override { gCalls.push_back(tag + ".lateUpdate"); }
  void onDisable() override { gCalls.push_back(tag + ".onDisable"); }
  void onDestroy() override { gCalls.push_back(tag + ".onDestroy"); }
  void Timed() { gCalls.push_back(tag + ".timed"); }
  eng::Routine Steps() {
    gCalls.push_back(tag + ".routine");
    // Splits the routine over two frames: the first entry comes in the frame that starts it, the
    // second in the next.
    co_await eng::NextFrame{};
    gCalls.push_back(tag + ".routine2");
  }

 private:
  bool sawFixed_ = false;
};

// The names given here are the ones invoke and startRoutine use in start. The static initialiser
// runs once per process, so each test can call this without registering the type twice.
void registerProbe() {
  static bool done = [] {
    eng::Registry::get().add<Probe>("LifecycleProbe").method("Timed", &Probe::Timed).routine("Steps", &Probe::Steps);
    return true;
  }();
  (void)done;
}

TEST(Lifecycle, CallbacksComeInTheDocumentedOrder) {
  registerProbe();
  testing_support::TestEngine te;
  gCalls.clear();
  eng::Object* o = te->createObject("probe");
  o->addComponent<Probe>();
  // Both callbacks run inside addComponent, before any frame has been stepped.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"p.awake", "p.onEnable"}));

  gCalls.clear();
  te->step(0.02);  // exactly one physics step
  // The timed call and the routine were requested in start, yet both wait until update has run and
  // still come before lateUpdate.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"p.start", "p.fixedUpdate", "p.update", "p.timed", "p.routine",
                                              "p.lateUpdate"}));
  gCalls.clear();
  te->step(0.001);  // no physics step this frame
  EXPECT_EQ(gCalls, (std::vector<std::string>{"p.update", "p.routine2", "p.lateUpdate"}));

  gCalls.clear();
  te->destroy(o);
  EXPECT_TRUE(gCalls.empty()) << "destruction waits for the end of the frame";
  te->step(0.001);
  // The doomed object gets no update or lateUpdate in its last frame, only the two closing
  // callbacks, in this order.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"p.onDisable", "p.onDestroy"}));
}

TEST(Lifecycle, InactiveObjectsWakeWhenFirstActivated) {
  registerProbe();
  testing_support::TestEngine te;
  gCalls.clear();
  eng::Object* parent = te->createObject("parent");
  parent->setActive(false);
  eng::Object* child = te->createObject("child", parent);
  // The tag can be set after adding because awake has not run under the inactive parent. On an
  // active object the first entry would already read "p.awake".
  child->addComponent<Probe>()->tag = "c";
  te.frames(2);
  EXPECT_TRUE(gCalls.empty()) << "a component under an inactive parent neither wakes nor starts";

  parent->setActive(true);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"c.awake", "c.onEnable"}));
  gCalls.clear();
  parent->setActive(false);
  parent->setActive(true);
  // Both changes take effect inside setActive. No frame is stepped after activation, so start is
  // not in the list either.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"c.onDisable", "c.onEnable"})) << "awake comes only once";
}

TEST(Lifecycle, DisabledComponentWakesButDoesNotStartOrUpdate) {
  registerProbe();
  testing_support::TestEngine te;
  gCalls.clear();
  eng::Object* o = te->createObject("probe");
  // The object is inactive while the component is added, which leaves time to disable it.
  // Otherwise onEnable would have run inside addComponent.
  o->setActive(false);
  auto* p = o->addComponent<Probe>();
  p->setEnabled(false);
  o->setActive(true);
  te.frames(2);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"p.awake"}));
  gCalls.clear();
  p->setEnabled(true);
  te->step(0.001);
  // Start was held back, not lost: it comes in the first frame after enabling, and the timed call
  // and routine follow from it as usual.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"p.onEnable", "p.start", "p.update", "p.timed", "p.routine",
                                              "p.lateUpdate"}));
}

// Destroys its own object from inside update while its routine is still waiting, the case where a
// callback or a resumed routine could outlive its component.
class SelfDestroyer : public eng::Component {
 public:
  int updates = 0;
  bool routineResumed = false;
  void start() override { startRoutine("Later"); }
  void update() override {
    ++updates;
    // The count makes this happen in the second frame, so the test can first see the routine alive
    // after one frame.
    if (updates == 2) eng::Engine::get().destroy(&object());
  }
  eng::Routine Later() {
    co_await eng::WaitSeconds{0.5f};
    routineResumed = true;
  }
};

TEST(Lifecycle, ObjectDestroyedInItsOwnUpdateEndsItsRoutineAndHandles) {
  static bool reg = [] {
    eng::Registry::get().add<SelfDestroyer>("SelfDestroyer").routine("Later", &SelfDestroyer::Later);
    return true;
  }();
  (void)reg;
  testing_support::TestEngine te;
  eng::Object* o = te->createObject("doomed");
  auto* d = o->addComponent<SelfDestroyer>();
  // Both handles are taken while the object lives. They must notice its end by themselves, since
  // nothing resets them.
  eng::Ref<SelfDestroyer> ref(d);
  eng::ObjRef oref(o);
  te.frames(1);
  EXPECT_EQ(te->routines().count(), 1u);
  te.frames(1);  // destroys itself during this update
  EXPECT_FALSE(ref) << "the handle reads empty once the frame has ended";
  EXPECT_FALSE(oref);
  EXPECT_EQ(te->routines().count(), 0u) << "a destroyed object's routine is gone, not resumed";
  te.seconds(1.0);  // the routine's wait passes: nothing may touch freed memory
  oref.setActive(true);  // calling through a dead handle is a no-op
}

}  // namespace
