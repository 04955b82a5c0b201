// A steady drift in a world direction (clouds, birds).
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class SimpleTranslation : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<SimpleTranslation>& t);
  eng::Vec3 direction{};
  float speed = 1;

  void update() override;
};

}  // namespace game
