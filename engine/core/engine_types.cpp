/*
 * Runs the four module registration functions once per process; the static flag turns each later
 * call into a no-op.
 */
#include "engine/core/engine_types.h"

#include "engine/anim/tween.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/ui/widgets.h"

namespace eng {

void registerEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  registerPhysicsTypes();
  registerUiTypes();
  registerAnimTypes();
  registerRenderTypes();
}

}  // namespace eng
