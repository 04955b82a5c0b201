// Switches an effect on from a scene event.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class AnimParticleScript : public eng::Component {
 public:
  eng::ObjRef particleObj;

  void animParticleFunc();
};

}  // namespace game
