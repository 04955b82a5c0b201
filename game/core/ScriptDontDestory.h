// The holder of values that survive scene reloads: continue price, restart flag, rate-us
// counter, daily-task flag. The first instance lives for the whole launch.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace game {

class ScriptDontDestory : public eng::Component, public eng::Singleton<ScriptDontDestory> {
 public:
  static void describe(eng::TypeBuilder<ScriptDontDestory>& t);

  bool checkFromGameOver = false;
  int rateUsCounter = 0;
  int saveMeCoins = 100;
  bool isDailyTaskComplete = false;
  static int count;

  void awake() override;

 private:
};

// Keeps its object across scene loads (no duplicate test).
class DoNotDistroy : public eng::Component {
 public:
  void start() override;
};

// Destroys its own object when it wakes.
class DestroyOnStart : public eng::Component {
 public:
  void awake() override;
};

}  // namespace game
