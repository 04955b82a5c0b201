/*
 * Controls which objects outlive a scene load: one component keeps a single tagged holder, one
 * keeps its object unconditionally, and one removes its object on waking.
 */
#include "game/core/ScriptDontDestory.h"

#include "engine/core/registry.h"
#include "engine/core/statics.h"
#include "engine/runtime/engine.h"

namespace game {

int ScriptDontDestory::count = 0;

namespace {
const bool kReset = [] {
  eng::registerStaticReset([] { ScriptDontDestory::count = 0; });
  return true;
}();
}  // namespace

// The choice rests on the number of objects found under the tag, not on the static count: fewer
// than two keeps this object, otherwise it is destroyed.
void ScriptDontDestory::awake() {
  auto& e = eng::Engine::get();
  if (e.findWithTag("ObjectDontDestory").size() < 2)
    e.dontDestroyOnLoad(&object());
  else
    e.destroy(&object());
}

void DoNotDistroy::start() { eng::Engine::get().dontDestroyOnLoad(&object()); }

void DestroyOnStart::awake() { eng::Engine::get().destroy(&object()); }

void ScriptDontDestory::describe(eng::TypeBuilder<ScriptDontDestory>& t) {
  t.field("checkFromGameOver", &ScriptDontDestory::checkFromGameOver)
      .field("rateUsCounter", &ScriptDontDestory::rateUsCounter)
      .field("saveMeCoins", &ScriptDontDestory::saveMeCoins)
      .field("isDailyTaskComplete", &ScriptDontDestory::isDailyTaskComplete);
}

}  // namespace game
