// The engine core's hot paths: a frame of many components, timed calls, routine resumes.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/physics/colliders.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/engine_types.h"

namespace {

class Ticker : public eng::Component {
 public:
  int ticks = 0;
  void update() override { ++ticks; }
  void Ping() { ++ticks; }
  eng::Routine Waits() {
    for (;;) co_await eng::NextFrame{};
  }
};

// Moves its object along z at a steady speed, as the game's movers do.
class Mover : public eng::Component {
 public:
  float unitsPerSecond = 10;
  void update() override {
    const float dz = unitsPerSecond * eng::deltaTime();
    transform().translate({0, 0, dz});
  }
};

void registerTicker() {
  static bool done = [] {
    eng::Registry::get().add<Ticker>("BenchTicker").method("Ping", &Ticker::Ping).routine("Waits", &Ticker::Waits);
    eng::Registry::get().add<Mover>("BenchMover");
    return true;
  }();
  (void)done;
}

std::unique_ptr<eng::Engine> makeEngine() {
  eng::Log::setEcho(false);
  eng::registerEngineTypes();
  registerTicker();
  eng::EngineOptions o;
  return std::make_unique<eng::Engine>(o);
}

// Target: a frame of 1,000 active components doing trivial work in under 20 µs.
void BM_FrameOf1000Components(benchmark::State& state) {
  auto e = makeEngine();
  for (int i = 0; i < 1000; ++i) e->createObject("t")->addComponent<Ticker>();
  e->step(1.0 / 60);
  for (auto _ : state) e->step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000Components);

// The same frame with real work, for comparison with other engines on equal terms: 1,000
// objects each moving its transform along z in its update. With volumes, each also carries a
// box the physics step must follow.
void BM_FrameOf1000ObjectsMovingAlongZ(benchmark::State& state) {
  const bool volumes = state.range(0) != 0;
  auto e = makeEngine();
  for (int i = 0; i < 1000; ++i) {
    eng::Object* o = e->createObject("m");
    o->transform().setPosition({static_cast<float>(i % 40) * 3.0f, 0, static_cast<float>(i / 40) * 3.0f});
    o->addComponent<Mover>()->unitsPerSecond = 5.0f + static_cast<float>(i % 7);
    if (volumes) o->addComponent<eng::BoxCollider>()->isTrigger = true;
  }
  e->step(1.0 / 60);
  for (auto _ : state) e->step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
  state.SetLabel(volumes ? "with trigger boxes" : "transforms only");
}
BENCHMARK(BM_FrameOf1000ObjectsMovingAlongZ)->Arg(0)->Arg(1);

// One schedule and one cancel by name, with a few hundred other calls pending.
void BM_ScheduleAndCancel(benchmark::State& state) {
  auto e = makeEngine();
  std::vector<Ticker*> others;
  for (int i = 0; i < 300; ++i) {
    auto* t = e->createObject("o")->addComponent<Ticker>();
    t->invoke("Ping", 1000 + i);
  }
  auto* t = e->createObject("t")->addComponent<Ticker>();
  for (auto _ : state) {
    t->invoke("Ping", 5.0);
    t->cancelInvoke("Ping");
  }
}
BENCHMARK(BM_ScheduleAndCancel);

// Clean-up checks as a run has them: 300 components each repeating a call every 2 s, in
// groups of 50 that share a start time (as a block's members do), 100 other calls waiting
// far ahead. Each iteration fires one group: the cost per call fired.
void BM_RepeatingCallsDueTogether(benchmark::State& state) {
  auto e = makeEngine();
  constexpr int kGroups = 6, kPerGroup = 50;
  for (int i = 0; i < 100; ++i) e->createObject("far")->addComponent<Ticker>()->invoke("Ping", 1e6 + i);
  std::vector<Ticker*> checks;
  for (int g = 0; g < kGroups; ++g)
    for (int i = 0; i < kPerGroup; ++i) {
      auto* t = e->createObject("check")->addComponent<Ticker>();
      t->setEnabled(false);  // no update: only the timed call runs
      t->invokeRepeating("Ping", 2.0 / kGroups * g + 0.001, 2.0);
      checks.push_back(t);
    }
  double now = 0;
  e->scheduler().fire(now);
  for (auto _ : state) {
    now += 2.0 / kGroups;
    e->scheduler().fire(now);
  }
  state.SetItemsProcessed(state.iterations() * kPerGroup);
  benchmark::DoNotOptimize(checks.front()->ticks);
}
BENCHMARK(BM_RepeatingCallsDueTogether);

// Resuming 1,000 routines that each wait a frame: the cost per resume.
void BM_RoutineResume(benchmark::State& state) {
  auto e = makeEngine();
  for (int i = 0; i < 1000; ++i) e->createObject("r")->addComponent<Ticker>()->startRoutine("Waits");
  e->step(1.0 / 60);
  for (auto _ : state) e->routines().resumeAll(e->time().gameTime, e->time().realTime);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RoutineResume);

}  // namespace

BENCHMARK_MAIN();
