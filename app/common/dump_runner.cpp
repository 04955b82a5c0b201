// Dump sections of the runner: its position, lanes and state, the main camera, the fog.
#include "app/common/dump.h"
#include "engine/anim/animation.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/engine.h"
#include "game/runner/PlayerScript.h"
#include "game/runner/run_state.h"

namespace app {

namespace {
using nlohmann::json;

json runnerSection(eng::Engine&) {
  game::PlayerScript* p = game::PlayerScript::instance();
  if (!p) return nullptr;
  const eng::Vec3 pos = p->transform().position();
  // Holds one clip name at most, and stays an empty array when there is no clip player or it is
  // not playing.
  json clips = json::array();
  if (eng::Animation* a = game::clipPlayer(p->playerFBX); a && a->isPlaying()) clips.push_back(a->currentClip());
  // A character controller, when the runner has one, decides "grounded"; the script's own flag
  // counts only without it.
  return {{"x", pos.x},
          {"y", pos.y},
          {"z", pos.z},
          {"lane", p->currentLane},
          {"previous_lane", p->previousLane},
          {"grounded", p->controller ? p->controller.get()->isGrounded() : p->isGrounded},
          {"rolling", p->isRolling},
          {"speed", p->speed},
          {"clips", clips}};
}

// Null when there is no main camera, so a reader can tell that from a camera standing at 0, 0, 0.
json cameraSection(eng::Engine& e) {
  eng::Camera* c = e.render().mainCamera();
  if (!c) return nullptr;
  const eng::Vec3 pos = c->transform().position();
  return {{"x", pos.x}, {"y", pos.y}, {"z", pos.z}, {"far_clip", c->farClipPlane}, {"culling_mask", c->cullingMask}};
}

// The render settings come by reference from the engine, so this section has no null case; with
// the fog off the distances are still written.
json fogSection(eng::Engine& e) {
  const eng::RenderSettings& r = e.render();
  return {{"on", r.fog}, {"start", r.fogStartDistance}, {"end", r.fogEndDistance}};
}
}  // namespace

// The names are the keys under which the three sections are added.
void registerRunnerDump() {
  addDumpSection("runner", runnerSection);
  addDumpSection("camera", cameraSection);
  addDumpSection("fog", fogSection);
}

}  // namespace app
