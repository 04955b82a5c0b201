// The power-up pickup templates (magnet, jetpack, double coins).
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace game {

class PowerUpGenerator : public eng::Component, public eng::Singleton<PowerUpGenerator> {
 public:
  static void describe(eng::TypeBuilder<PowerUpGenerator>& t);
  std::vector<eng::ObjRef> powerUps;
  void awake() override;

 private:
};

}  // namespace game
