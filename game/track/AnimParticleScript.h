// Switches an effect on from a scene event.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class AnimParticleScript : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<AnimParticleScript>& t);
  eng::ObjRef particleObj;

  void animParticleFunc();
};

}  // namespace game
