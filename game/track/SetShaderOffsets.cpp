/*
 * Copies GameManager's platformCurveAmount once, at start, to this renderer's shared material and
 * to the render settings' curveOffset, so both hold the same curve. Later changes to the amount
 * are not picked up here.
 */
#include "game/track/SetShaderOffsets.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/engine.h"
#include "game/core/GameManager.h"

namespace game {

void SetShaderOffsets::start() {
  GameManager* gm = GameManager::Instance();
  auto* r = object().getComponent<eng::MeshRenderer>();
  if (!gm || !r) {
    eng::logWarning("SetShaderOffsets on \"", object().path(), "\" needs a MeshRenderer and a GameManager");
    return;
  }
  r->sharedMaterial().setVector(kCurveProperty, gm->platformCurveAmount);
  eng::Engine::get().render().curveOffset = gm->platformCurveAmount;
}

}  // namespace game
