// Timed calls by name and routines, in game and real time.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scheduler.h"
#include "engine/runtime/engine.h"
#include "tests/support/test_engine.h"

namespace {

// Records which of its methods ran and in what order. A also notes the frame number, so a test can
// tell a call in this pass from one in the next.
class Caller : public eng::Component {
 public:
  std::vector<std::string> calls;
  void A() {
    calls.push_back("A@" + std::to_string(eng::Engine::get().time().frameCount));
  }
  void B() {
    calls.push_back("B");
    // Scheduling while calls fire waits for the next frame; cancelling is safe.
    invoke("A", 0);
    cancelInvoke("C");
  }
  void C() { calls.push_back("C"); }
  // Registered like the others but takes a parameter, so invoking it by name has to be refused.
  void Takes(int) {}

  bool realDone = false, gameDone = false;
  eng::Routine WaitReal() {
    co_await eng::WaitRealSeconds{3.5f};
    realDone = true;
  }
  eng::Routine WaitGame() {
    co_await eng::WaitSeconds{0.3f};
    gameDone = true;
  }
  eng::Routine Throws() {
    co_await eng::NextFrame{};
    // Thrown after the first wait, so it surfaces when a frame resumes the routine and not inside
    // startRoutine.
    throw std::runtime_error("boom");
  }
};

// Makes the methods and routines reachable by name. The static initialiser runs once, though every
// fixture calls this.
void registerCaller() {
  static bool done = [] {
    eng::Registry::get()
        .add<Caller>("TimedCaller")
        .method("A", &Caller::A)
        .method("B", &Caller::B)
        .method("C", &Caller::C)
        .method("Takes", &Caller::Takes)
        .routine("WaitReal", &Caller::WaitReal)
        .routine("WaitGame", &Caller::WaitGame)
        .routine("Throws", &Caller::Throws);
    return true;
  }();
  (void)done;
}

// The engine owns the component behind c, so a test that destroys it must not use c after the
// frame ends.
struct Fixture : ::testing::Test {
  testing_support::TestEngine te;
  Caller* c = nullptr;
  void SetUp() override {
    registerCaller();
    c = te->createObject("caller")->addComponent<Caller>();
  }
};

TEST_F(Fixture, CancelByNameRemovesEveryPendingCallAndRescheduleStartsAgain) {
  c->invoke("A", 0.5);
  c->invoke("A", 0.7);
  c->invoke("C", 0.6);
  EXPECT_TRUE(c->isInvoking("A"));
  c->cancelInvoke("A");
  EXPECT_FALSE(c->isInvoking("A"));
  EXPECT_TRUE(c->isInvoking("C")) << "other names stay";
  te.seconds(0.4);
  c->invoke("A", 0.5);  // due at 0.9
  // The clock now stands at 0.85: C fired at 0.6, the cancelled calls for 0.5 and 0.7 passed in
  // silence, and the new A is still 0.05 away.
  te.seconds(0.45);
  EXPECT_EQ(c->calls, (std::vector<std::string>{"C"}));
  te.seconds(0.1);
  ASSERT_EQ(c->calls.size(), 2u);
  // Compares the letter only, because the frame number after it is of no interest here.
  EXPECT_EQ(c->calls[1].substr(0, 1), "A");
}

TEST_F(Fixture, EqualDueTimesFireInScheduleOrderAndNewCallsWaitAFrame) {
  c->invoke("B", 0.1);
  c->invoke("C", 0.1);  // B cancels it while firing... but C is due in the same pass
  c->invoke("A", 0.1);
  te.seconds(0.1);
  ASSERT_GE(c->calls.size(), 2u);
  EXPECT_EQ(c->calls[0], "B");
  // C was cancelled from inside B before its turn; A fires; B's own A waits a frame.
  uint64_t frame = te->time().frameCount;
  // The frame number shows that this is the A scheduled by the test, fired in the same pass as B.
  EXPECT_EQ(c->calls[1], "A@" + std::to_string(frame));
  te.frames(1);
  ASSERT_EQ(c->calls.size(), 3u);
  EXPECT_EQ(c->calls[2], "A@" + std::to_string(frame + 1));
}

TEST_F(Fixture, CallsStandStillWhileTheTimeScaleIsZero) {
  c->invoke("A", 0.2);
  te->setTimeScale(0);
  // Due times are in game time, so the call stays 0.2 away however long the engine runs. The 0.25
  // after the scale is restored is what reaches it.
  te.seconds(5);
  EXPECT_TRUE(c->calls.empty());
  te->setTimeScale(1);
  te.seconds(0.25);
  EXPECT_EQ(c->calls.size(), 1u);
}

TEST_F(Fixture, RepeatingCallsFireOncePerIntervalAndDestroyedTargetsVanish) {
  c->invokeRepeating("C", 0.1, 0.5);
  te.seconds(1.15);  // 0.1, 0.6, 1.1
  EXPECT_EQ(c->calls.size(), 3u);
  // Destroys the whole object. The repeating call has to leave the queue altogether, not just stop
  // having an effect.
  te->destroy(&c->object());
  te.seconds(2);
  EXPECT_EQ(te->scheduler().pendingCount(), 0u);
}

// Many targets with calls interleaved in time: cancelling some leaves the others firing in
// due order, each on its own target.
TEST_F(Fixture, CancellingSomeTargetsLeavesTheOthersCallsInDueOrder) {
  std::vector<Caller*> callers{c};
  for (int i = 1; i < 6; ++i) callers.push_back(te->createObject("caller " + std::to_string(i))->addComponent<Caller>());
  for (size_t i = 0; i < callers.size(); ++i) {
    // The C calls fall due from 0.10 to 0.15 and the first A calls from 0.05 to 0.10, so the
    // callers interleave. All come before 0.2, while second turns of A start at 0.55.
    callers[i]->invoke("C", 0.1 + 0.01 * static_cast<double>(i));
    callers[i]->invokeRepeating("A", 0.05 + 0.01 * static_cast<double>(i), 0.5);
  }
  callers[1]->cancelInvoke("C");
  callers[3]->cancelInvoke();
  callers[4]->cancelInvoke("A");
  // Six callers with two calls each make 12. Caller 1 loses its C, caller 3 loses both and caller
  // 4 loses its A, leaving 8.
  EXPECT_EQ(te->scheduler().pendingCount(), 12u - 1 - 2 - 1);
  EXPECT_FALSE(callers[3]->isInvoking());
  EXPECT_TRUE(callers[4]->isInvoking("C"));
  EXPECT_FALSE(callers[4]->isInvoking("A"));
  te.seconds(0.2);
  // A precedes C for each caller because it is due 0.05 earlier. Caller 3 expects nothing, as both
  // of its calls were cancelled.
  const std::vector<std::vector<std::string>> wanted{{"A", "C"}, {"A"}, {"A", "C"}, {}, {"C"}, {"A", "C"}};
  for (size_t i = 0; i < callers.size(); ++i) {
    std::vector<std::string> kinds;
    for (auto& call : callers[i]->calls) kinds.push_back(call.substr(0, 1));
    EXPECT_EQ(kinds, wanted[i]) << "caller " << i;
  }
  // One-shot C calls are used up. Callers 0, 1, 2 and 5 each keep their repeating A.
  EXPECT_EQ(te->scheduler().pendingCount(), 4u) << "the four repeating calls left";
}

// A component made after another was destroyed may take its place in the engine's tables:
// it neither sees nor cancels nor receives the calls the destroyed one left.
TEST_F(Fixture, ANewComponentNeverGetsTheCallsOfADestroyedOne) {
  c->invoke("C", 0.5);
  c->invokeRepeating("A", 0.5, 0.5);
  // The frame must end before the next component is made, or the old one would still hold its
  // place and nothing could be reused.
  te->destroy(c);
  te.frames(1);
  auto* next = te->createObject("next")->addComponent<Caller>();
  EXPECT_FALSE(next->isInvoking());
  next->invoke("C", 0.6);
  // The new component has no A of its own, so this must do nothing, and its C must stay.
  next->cancelInvoke("A");
  EXPECT_TRUE(next->isInvoking("C"));
  te.seconds(1);
  // One C, from the call due at 0.6. A leaked call from the old component would add a second C at
  // 0.5 or an A.
  EXPECT_EQ(next->calls, (std::vector<std::string>{"C"}));
  EXPECT_EQ(te->scheduler().pendingCount(), 0u);
}

TEST_F(Fixture, UnknownNamesAndWrongSignaturesAreOneErrorEach) {
  // Discards whatever was logged so far, so the count below covers only these two calls.
  eng::Log::take();
  c->invoke("Missing", 0.1);
  c->invoke("Takes", 0.1);
  auto lines = eng::Log::take();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].text.find("Missing"), std::string::npos);
  EXPECT_NE(lines[1].text.find("takes an argument"), std::string::npos);
  // Both errors were logged before any frame ran: a bad name is refused when scheduled, and
  // nothing is queued.
  EXPECT_FALSE(c->isInvoking());
}

TEST_F(Fixture, RealSecondsPassUnderTimeScaleZeroGameSecondsDoNot) {
  te->setTimeScale(0);
  c->startRoutine("WaitReal");
  c->startRoutine("WaitGame");
  // Stops at 3.45, just short of the 3.5 wait. The next 0.1 passes it, even though game time has
  // not moved.
  te.seconds(3.45);
  EXPECT_FALSE(c->realDone);
  te.seconds(0.1);
  EXPECT_TRUE(c->realDone);
  te.seconds(10);
  EXPECT_FALSE(c->gameDone) << "game time stands still";
  te->setTimeScale(1);
  // Just over the 0.3 wait. The long stretch at scale zero must not have counted towards it.
  te.seconds(0.32);
  EXPECT_TRUE(c->gameDone);
}

TEST_F(Fixture, RoutinesStopByNameAndWhenTheirObjectIsDeactivated) {
  c->startRoutine("WaitGame");
  c->stopRoutine("WaitGame");
  te.seconds(0.5);
  EXPECT_FALSE(c->gameDone);
  c->startRoutine("WaitGame");
  te.frames(1);
  // Switched off and on with no frame between, so the routine has to end at the deactivation
  // itself. Reactivating does not bring it back.
  c->object().setActive(false);
  c->object().setActive(true);
  te.seconds(0.5);
  EXPECT_FALSE(c->gameDone) << "deactivation ends the routine";
  EXPECT_EQ(te->routines().count(), 0u);
}

// Starts its routine from awake, the earliest callback, and the routine finishes without waiting.
class EarlyStarter : public eng::Component {
 public:
  bool ran = false;
  void awake() override { startRoutine("Run"); }
  eng::Routine Run() {
    ran = true;
    co_return;
  }
};

TEST_F(Fixture, RoutinesStartOnAnyComponentOfAnActiveObjectOnly) {
  static bool reg = [] {
    eng::Registry::get().add<EarlyStarter>("EarlyStarter").routine("Run", &EarlyStarter::Run);
    return true;
  }();
  (void)reg;
  auto* early = te->createObject("early")->addComponent<EarlyStarter>();
  // Only the component is disabled while its object stays active, and it is the object's state
  // that decides whether a routine may start.
  c->setEnabled(false);
  c->startRoutine("WaitGame");
  te.seconds(0.35);
  EXPECT_TRUE(early->ran) << "started from awake";
  EXPECT_TRUE(c->gameDone) << "started while its component was disabled";

  eng::Log::take();
  c->object().setActive(false);
  c->startRoutine("WaitReal");
  EXPECT_EQ(te->routines().count(), 0u);
  EXPECT_EQ(eng::Log::take().size(), 1u) << "an inactive object is told, once";
}

TEST_F(Fixture, AnExceptionInARoutineIsLoggedWithItsName) {
  eng::Log::take();
  c->startRoutine("Throws");
  te.frames(3);
  bool found = false;
  for (auto& l : eng::Log::take())
    if (l.level == eng::LogLevel::Error && l.text.find("Throws") != std::string::npos &&
        l.text.find("boom") != std::string::npos)
      found = true;
  EXPECT_TRUE(found);
  // A routine that throws is removed as well as logged, so it is not resumed again.
  EXPECT_EQ(te->routines().count(), 0u);
}

// The scheduler against a plain model of its rules: calls due at or before now fire in order
// of due time and then of scheduling, a repeating call's next turn is scheduled as it fires,
// calls scheduled while calls fire wait for the next pass, cancels act at once, a destroyed
// target's calls vanish. Fired calls schedule and cancel others; dues fall on a coarse grid so
// many tie; more intervals are used than the scheduler keeps lanes for.
namespace model {

struct Target;
// Holds a real scheduler and a naive list of pending calls and puts both through the same
// operations. The scheduler is separate from the engine's own, so it fires only when the test
// calls it.
struct Run {
  eng::Scheduler real;
  std::vector<Target*> targets;
  // Runs parallel to targets. A destroyed target keeps its stale pointer there, so this must be
  // checked before the pointer is used.
  std::vector<bool> alive;
  std::vector<std::pair<int, int>> realFired, modelFired;  // (target, method)
  double now = 0;
  uint64_t fires = 0;
  // One pending call in the model. The sequence number settles equal due times and tells whether
  // the call was made before the current pass began.
  struct Key {
    double due;
    uint64_t seq;
    int target, method;
    double interval;
  };
  std::vector<Key> keys;
  // Counts the model's fired calls as fires does the real ones. Since act depends only on that
  // count, both sides get the same follow-ups as long as their orders agree.
  uint64_t seq = 1, modelFires = 0;
  const eng::MethodInfo* methods[2] = {};

  static constexpr double kIntervals[] = {0.1, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 2, 2.5, 3};
  static constexpr double kDelays[] = {0, 0.25, 0.5, 1};
  // Scrambles the bits with no outside state, so each run makes the same choices and a failure
  // repeats. Zero maps to zero, and other values never do.
  static uint64_t mix(uint64_t x) {
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
  }
  // On the real scheduler, the model or both.
  enum Side { kReal = 1, kModel = 2, kBoth = 3 };
  // The delay counts from now. Side lets a fired call affect only the side that fired it, while
  // the test loop changes both.
  void schedule(int t, int m, double delay, double interval, Side side = kBoth);
  void cancel(int t, int m, Side side = kBoth);  // m < 0: every call of the target
  // What the k-th fired call does, the same on either side.
  void act(uint64_t k, Side side) {
    // Separate bit ranges of one hash pick the target, method, delay, interval and action. Half of
    // the action values do nothing.
    const uint64_t h = mix(k + 77);
    const int t = static_cast<int>((h >> 3) % targets.size()), m = static_cast<int>((h >> 9) & 1);
    const double delay = kDelays[(h >> 11) % 4], interval = kIntervals[(h >> 14) % 10];
    switch (h % 8) {
      case 0: schedule(t, m, delay, 0, side); break;
      case 1: schedule(t, m, delay, interval, side); break;
      case 2: cancel(t, m, side); break;
      case 3: cancel(t, -1, side); break;
      default: break;
    }
  }
  void modelFire() {
    // Calls added during this pass get numbers from this limit upwards and are skipped. With seq
    // at 10, a repeat queued now becomes 10, fails the test against 10 and waits for the next
    // pass.
    const uint64_t limit = seq;
    for (;;) {
      auto best = keys.end();
      // Scans the whole list anew for each call, because the last one may have added or cancelled
      // entries. A call due up to 1e-7 after now counts as reached, and the lowest due time, then
      // the lowest sequence number, wins.
      for (auto it = keys.begin(); it != keys.end(); ++it)
        if (it->due <= now + 1e-7 && it->seq < limit &&
            (best == keys.end() || it->due < best->due || (it->due == best->due && it->seq < best->seq)))
          best = it;
      if (best == keys.end()) break;
      // Copied because the entry is erased next and act may change the list further.
      const Key k = *best;
      keys.erase(best);
      // Queued before act runs, so a cancel made by this very call removes the next turn too. It
      // counts from the old due time and not from now: due at 1.0 every 0.1 and fired at 1.4, the
      // next is due at 1.1 and already late for the following pass.
      if (k.interval > 0) keys.push_back({k.due + k.interval, seq++, k.target, k.method, k.interval});
      modelFired.emplace_back(k.target, k.method);
      act(modelFires++, kModel);
    }
  }
};

// Receives the real scheduler's calls and passes them back to the run, doing for the real side
// what modelFire does for the model.
struct Target : eng::Component {
  Run* run = nullptr;
  int id = 0;
  void fired(int m) {
    run->realFired.emplace_back(id, m);
    // The post-increment hands over the index starting at 0, as modelFires does; a shift by one
    // would give the two sides different follow-ups.
    run->act(run->fires++, Run::kReal);
  }
  void P() { fired(0); }
  void Q() { fired(1); }
};

void Run::schedule(int t, int m, double delay, double interval, Side side) {
  // Calls for destroyed targets are dropped for both sides, which also keeps the stale pointer
  // from being dereferenced below.
  if (!alive[static_cast<size_t>(t)]) return;
  if (side & kReal) real.schedule(*targets[static_cast<size_t>(t)], methods[m], now + delay, interval);
  if (side & kModel) keys.push_back({now + delay, seq++, t, m, interval});
}

void Run::cancel(int t, int m, Side side) {
  if (!alive[static_cast<size_t>(t)]) return;
  if (side & kReal) {
    if (m < 0)
      real.cancelAll(*targets[static_cast<size_t>(t)]);
    else
      real.cancel(*targets[static_cast<size_t>(t)], m ? "Q" : "P");
  }
  // A negative method matches every entry of the target, mirroring cancelAll.
  if (side & kModel) std::erase_if(keys, [&](const Key& k) { return k.target == t && (m < 0 || k.method == m); });
}

}  // namespace model

TEST(Scheduler, FiresExactlyWhatItsRulesSayInTheirOrderOverManyMixedPasses) {
  static bool registered = [] {
    eng::Registry::get().add<model::Target>("SchedulerModelTarget").method("P", &model::Target::P).method("Q", &model::Target::Q);
    return true;
  }();
  (void)registered;
  testing_support::TestEngine te;
  model::Run run;
  for (int i = 0; i < 24; ++i) {
    auto* t = te->createObject("target")->addComponent<model::Target>();
    t->run = &run;
    t->id = i;
    run.targets.push_back(t);
    run.alive.push_back(true);
  }
  // Index 0 is P and 1 is Q, matching the numbers the targets pass to fired and the names used by
  // cancel.
  run.methods[0] = run.targets[0]->typeInfo()->findMethod("P");
  run.methods[1] = run.targets[0]->typeInfo()->findMethod("Q");
  // Must not be zero, or mixing would return zero for ever and each pass would make the same
  // choices.
  uint64_t r = 1;
  for (int pass = 0; pass < 3000; ++pass) {
    r = model::Run::mix(r);
    const int t = static_cast<int>(r % run.targets.size()), m = static_cast<int>((r >> 8) & 1);
    const double delay = model::Run::kDelays[(r >> 10) % 4], interval = model::Run::kIntervals[(r >> 13) % 10];
    switch ((r >> 20) % 16) {
      case 0: case 1: case 2: run.schedule(t, m, delay, 0); break;
      case 3: case 4: case 5: case 6: run.schedule(t, m, delay, interval); break;
      case 7: run.cancel(t, m); break;
      case 9:  // many calls at once, and later many cancelled at once: the scheduler sweeps
        // Walks on from t so the 80 calls spread over all 24 targets, alternate between both
        // methods and use all ten intervals.
        for (int k = 0; k < 80; ++k) run.schedule((t + k) % 24, k & 1, delay, model::Run::kIntervals[k % 10]);
        break;
      case 10:
        // Clears twelve neighbouring targets, half of them all, in one pass.
        for (int k = 0; k < 12; ++k) run.cancel((t + k) % 24, -1);
        break;
      case 8:
        if (run.alive[static_cast<size_t>(t)] && (r >> 30) % 6 == 0) {
          te->destroy(run.targets[static_cast<size_t>(t)]);
          // Ends the frame so the component is really gone, without advancing time. The real
          // scheduler gets no cancel and must notice the loss itself, while the model's entries
          // are erased by hand.
          te->step(0);
          run.alive[static_cast<size_t>(t)] = false;
          std::erase_if(run.keys, [&](const model::Run::Key& k) { return k.target == t; });
        }
        break;
      default: break;
    }
    // Frames of 1/60 s, some still ones and some long ones.
    const uint64_t d = (r >> 40) % 8;
    // A still frame fires zero-delay calls at an unchanged time. The 0.4 jump leaves a call
    // repeating every 0.1 several turns behind.
    run.now += d == 0 ? 0.0 : d == 1 ? 0.4 : 1.0 / 60;
    run.real.fire(run.now);
    run.modelFire();
    // Compares the whole history after each pass and stops at the first difference, since from
    // there on the follow-ups would diverge and tell nothing more.
    ASSERT_EQ(run.realFired, run.modelFired) << "pass " << pass;
  }
  size_t pending = 0;
  for (const auto& k : run.keys) pending += run.alive[static_cast<size_t>(k.target)];
  EXPECT_EQ(run.real.pendingCount(), pending);
  // Two empty histories would also be equal, so this makes sure that plenty really fired.
  EXPECT_GT(run.realFired.size(), 3000u);
}

}  // namespace
