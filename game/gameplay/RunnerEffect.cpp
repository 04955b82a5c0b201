#include "game/gameplay/RunnerEffect.h"

namespace game {

void RunnerEffect::onEnable() {
  cancelInvoke("Hide");
  invoke("Hide", lifeSeconds);
  lateUpdate();
}

void RunnerEffect::lateUpdate() {
  if (eng::Object* t = target.get()) transform().setPosition(t->transform().position() + offset);
}

void RunnerEffect::Hide() { object().setActive(false); }

}  // namespace game
