/*
 * Activates particleObj when animParticleFunc is called by its registered name; nothing here
 * switches it off again.
 */
#include "game/track/AnimParticleScript.h"

#include "engine/core/registry.h"

namespace game {

void AnimParticleScript::animParticleFunc() { particleObj.setActive(true); }

void AnimParticleScript::describe(eng::TypeBuilder<AnimParticleScript>& t) {
  t.field("particleObj", &AnimParticleScript::particleObj)
      .method("animParticleFunc", &AnimParticleScript::animParticleFunc);
}

}  // namespace game
