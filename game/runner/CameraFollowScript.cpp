/*
 * Moves the camera after the frame's updates, using offsets that awake measures once. Height
 * passes through two stages: baseHeight is the wanted level, eased in the air or set outright on
 * the ground and under the jetpack, and currentBaseHeight chases it at a limited rate.
 * PlayerScript clears the just-turned-off flag on landing, which ends the direct follow after a
 * jetpack flight.
 */
#include "game/runner/CameraFollowScript.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/runner/PlayerScript.h"
#include "game/runner/run_state.h"

namespace game {

void CameraFollowScript::awake() {
  const eng::Vec3 own = transform().position();
  height = own.y;
  eng::Object* t = target.get();
  if (!t) eng::logError("CameraFollowScript on \"", object().path(), "\": target is not set; the camera stays still");
  // Signed: a camera at z -6 with the target at 0 gives -6, which lateUpdate adds back to the
  // target's z.
  distance = own.z - (t ? t->transform().position().z : 0.0f);
  currentHeight = height;
}

void CameraFollowScript::lateUpdate() {
  eng::Object* t = target.get();
  if (!onRunHud() || !t) return;
  const eng::Vec3 goalPos = t->transform().position();
  const float dt = eng::deltaTime();
  // At the default speed and 60 frames a second this is 2 / 60, about 0.033; the clamp stops a
  // frame longer than half a second from overshooting.
  const float ease = std::clamp(horizontalSpeed * dt, 0.0f, 1.0f);

  currentXPos = eng::lerp(currentXPos, goalPos.x, ease);
  baseHeight = eng::lerp(baseHeight, goalPos.y, ease);
  PlayerScript* player = PlayerScript::instance();
  eng::CharacterController* cc = player ? player->controller.get() : nullptr;
  if ((cc && cc->isGrounded()) || jetpackOn()) baseHeight = goalPos.y;
  PlayerPowerManager* ppm = PlayerPowerManager::instance();
  if (ppm && ppm->isJetPackJustTurnedOff) baseHeight = goalPos.y;
  currentBaseHeight = eng::moveTowards(currentBaseHeight, baseHeight, kBaseHeightSpeed * dt);

  transform().setPosition({currentXPos, currentBaseHeight + currentHeight, goalPos.z + distance});
}

void CameraFollowScript::describe(eng::TypeBuilder<CameraFollowScript>& t) {
  t.field("target", &CameraFollowScript::target)
      .field("horizontalSpeed", &CameraFollowScript::horizontalSpeed)
      .field("baseHeight", &CameraFollowScript::baseHeight);
}

}  // namespace game
