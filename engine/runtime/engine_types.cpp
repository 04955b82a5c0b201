/*
 * Runs the type registration of each engine module once per process; a static flag, set before the
 * first of them runs, turns later calls into no-ops.
 */
#include "engine/runtime/engine_types.h"

#include "engine/anim/tween.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/ui/object_switch.h"
#include "engine/ui/row_layout.h"
#include "engine/ui/widgets.h"

namespace eng {

void registerEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  registerPhysicsTypes();
  registerUiTypes();
  registerObjectSwitch();
  registerRowLayout();
  registerAnimTypes();
  registerRenderTypes();
  registerAudioTypes();
}

}  // namespace eng
