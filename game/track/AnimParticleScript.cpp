#include "game/track/AnimParticleScript.h"

namespace game {

void AnimParticleScript::animParticleFunc() { particleObj.setActive(true); }

}  // namespace game
