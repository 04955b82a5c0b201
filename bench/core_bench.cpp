// The engine core's hot paths: a frame of many components, timed calls, routine resumes.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/engine_types.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"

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

void registerTicker() {
  static bool done = [] {
    eng::Registry::get().add<Ticker>("BenchTicker").method("Ping", &Ticker::Ping).routine("Waits", &Ticker::Waits);
    return true;
  }();
  (void)done;
}

std::unique_ptr<eng::Engine> makeEngine() {
  eng::Log::setEcho(false);
  eng::registerEngineTypes();
  registerTicker();
  eng::EngineOptions o;
  o.openLogFile = false;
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
