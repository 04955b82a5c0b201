// The power-up pickup templates (magnet, jetpack, double coins).
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class PowerUpGenerator : public eng::Component {
 public:
  static PowerUpGenerator* instance();
  static void resetStatics();
  std::vector<eng::ObjRef> powerUps;
  void awake() override;

 private:
  static eng::Ref<PowerUpGenerator> instance_;
};

}  // namespace game
