// A camera at the origin looking down +z over a bent world, and the screen point where the
// renderer draws a world point: for tests of presses on 3D objects.
#pragma once

#include <cmath>

#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/engine.h"

namespace testing_support {

inline constexpr eng::Vec2 kPickBend{0.002f, -0.001f};

inline void addPickCamera(eng::Engine& e) {
  eng::Object* cam = e.createObject("Camera");
  cam->setTag("MainCamera");
  cam->addComponent<eng::Camera>()->fieldOfView = 60;
  e.render().curveOffset = {kPickBend.x, kPickBend.y, 0, 0};
}

inline eng::Object* addPickBox(eng::Engine& e, const char* name, eng::Vec3 at) {
  eng::Object* o = e.createObject(name);
  o->transform().setPosition(at);
  o->addComponent<eng::BoxCollider>()->size = {2, 2, 2};
  return o;
}

// Where a world point in front of the camera is seen, in screen pixels (y up), with or
// without the bend.
inline eng::Vec2 seenAt(const eng::Engine& e, eng::Vec3 world, bool bent = true) {
  const float w = static_cast<float>(e.options().screenWidth), h = static_cast<float>(e.options().screenHeight);
  const float tanY = std::tan(30.0f * eng::kDegToRad), tanX = tanY * w / h;
  const float d = world.z;
  const float x = world.x + (bent ? kPickBend.x * d * d : 0), y = world.y + (bent ? kPickBend.y * d * d : 0);
  return {(x / d / tanX + 1) * 0.5f * w, (y / d / tanY + 1) * 0.5f * h};
}

}  // namespace testing_support
