/*
 * Follows its target every frame with a fixed offset and switches its own object off after
 * lifeSeconds.
 */
#include "game/gameplay/RunnerEffect.h"

#include "engine/core/registry.h"

namespace game {

void RunnerEffect::onEnable() {
  // Showing it again restarts the full time; an older Hide would cut it short.
  cancelInvoke("Hide");
  invoke("Hide", lifeSeconds);
  // Places it at once, so it does not appear at its old position.
  lateUpdate();
}

void RunnerEffect::lateUpdate() {
  if (eng::Object* t = target.get()) transform().setPosition(t->transform().position() + offset);
}

void RunnerEffect::Hide() { object().setActive(false); }

void RunnerEffect::describe(eng::TypeBuilder<RunnerEffect>& t) {
  t.field("target", &RunnerEffect::target)
      .field("offset", &RunnerEffect::offset)
      .field("lifeSeconds", &RunnerEffect::lifeSeconds)
      .method("Hide", &RunnerEffect::Hide);
}

}  // namespace game
