// Which clip the runner shows once a jump, roll or lane change is over: the run clip on
// foot, nothing during the jetpack (its model flies instead), the riders during a unicorn
// run.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace game {

class PlayerAnimationController : public eng::Component, public eng::Singleton<PlayerAnimationController> {
 public:
  static void describe(eng::TypeBuilder<PlayerAnimationController>& t);

  void awake() override;

  void PlayRunAnimation();
  void girlsSittingOnUnicornAnim();
  void OnUnicornRunDisable();

 private:
};

}  // namespace game
