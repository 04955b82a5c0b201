// A short effect that travels with its target and hides itself a moment after it is shown
// (the sparkle around the runner on pickups and saves).
#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class RunnerEffect : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<RunnerEffect>& t);
  eng::ObjRef target;
  eng::Vec3 offset{};
  float lifeSeconds = 1;

  void onEnable() override;
  void lateUpdate() override;
  void Hide();
};

}  // namespace game
