// The small track scene of the fixtures: a chain of four short platforms, the block
// manager, the six pools, the camera, a runner stand-in and the air-coin line.
#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/engine.h"
#include "game/track/ObjectPooling.h"
#include "game/track/ObjectPoolingManager.h"
#include "tests/support/test_engine.h"

namespace track_test {

struct TrackScene {
  testing_support::TestEngine te;
  explicit TrackScene(uint64_t seed = 1) : te({.seed = seed}) { loaded = te->loadSceneNow("Track"); }
  bool loaded = false;

  eng::Transform& camera() { return te->render().mainCamera()->transform(); }
  void cameraAt(float z) {
    eng::Vec3 p = camera().position();
    camera().setPosition({p.x, p.y, z});
  }
  game::ObjectPoolingManager& pools() { return *game::ObjectPoolingManager::instance(); }
  static std::vector<eng::Object*> active(game::ObjectPooling* pool) {
    std::vector<eng::Object*> out;
    if (pool)
      for (auto& m : pool->objectArrayList)
        if (eng::Object* o = m.get(); o && o->activeSelf()) out.push_back(o);
    return out;
  }
};

}  // namespace track_test
