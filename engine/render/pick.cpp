#include "engine/render/pick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"

namespace eng {

namespace {

// The bend the renderer gives this object: its own renderer's material (or that of a part
// below or above it), else the scene-wide curve.
Vec2 bendFor(const Object& o, const RenderSettings& rs) {
  const MeshRenderer* r = o.getComponent<MeshRenderer>();
  if (!r) r = o.getComponentInChildren<MeshRenderer>();
  if (!r) r = o.getComponentInParent<MeshRenderer>();
  Vec4 v = rs.curveOffset;
  if (r) {
    const Material& m = r->sharedMaterial();
    if (auto it = m.vectors.find("_QOffset"); it != m.vectors.end()) v = it->second;
  }
  return {v.x, v.y};
}

// Slab test of the segment a..b against the box: the entry fraction in [0, 1], or -1.
float segmentEntry(Vec3 a, Vec3 b, const Aabb& box) {
  float t0 = 0, t1 = 1;
  const float from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z};
  const float lo[3] = {box.min.x, box.min.y, box.min.z}, hi[3] = {box.max.x, box.max.y, box.max.z};
  for (int k = 0; k < 3; ++k) {
    float d = to[k] - from[k];
    if (std::fabs(d) < 1e-9f) {
      if (from[k] < lo[k] || from[k] > hi[k]) return -1;
      continue;
    }
    float ta = (lo[k] - from[k]) / d, tb = (hi[k] - from[k]) / d;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return -1;
  }
  return t0;
}

}  // namespace

PickHit pickCollider(World& world, Vec2 screenPoint) {
  PickHit best;
  const RenderSettings& rs = world.service<RenderSettings>();
  Camera* cam = rs.mainCamera();
  const Input& in = world.service<Input>();
  if (!cam || in.screenWidth() <= 0 || in.screenHeight() <= 0) return best;
  const float w = static_cast<float>(in.screenWidth()), h = static_cast<float>(in.screenHeight());
  const float tanY = std::tan(cam->fieldOfView * kDegToRad * 0.5f), tanX = tanY * w / h;
  // The seen ray in view space, per unit of depth (the camera looks along its own +z).
  const float sx = (screenPoint.x / w * 2 - 1) * tanX, sy = (screenPoint.y / h * 2 - 1) * tanY;
  const Transform& ct = cam->transform();
  const Vec3 eye = ct.position();
  const Quat rot = ct.rotation();
  const Quat toView = rot.inverse();
  const float nearD = std::max(0.01f, cam->nearClipPlane), farD = std::max(nearD + 0.1f, cam->farClipPlane);
  const int mask = cam->cullingMask;

  for (Collider* c : world.findObjectsOfType<Collider>()) {
    if (!c->isActiveAndEnabled() || (mask & (1 << (c->object().layer() & 31))) == 0) continue;
    const Aabb& box = c->bounds();
    // The depth range the box spans (the bend moves points sideways and up, never in depth).
    float dMin = 1e30f, dMax = -1e30f;
    for (int k = 0; k < 8; ++k) {
      Vec3 corner{k & 1 ? box.max.x : box.min.x, k & 2 ? box.max.y : box.min.y, k & 4 ? box.max.z : box.min.z};
      float d = (toView * (corner - eye)).z;
      dMin = std::min(dMin, d);
      dMax = std::max(dMax, d);
    }
    dMin = std::max(dMin, nearD);
    dMax = std::min(dMax, farD);
    if (dMin > dMax || (best.collider && dMin >= best.depth)) continue;
    const Vec2 bend = bendFor(c->object(), rs);
    auto worldAt = [&](float d) {
      Vec3 view{sx * d - bend.x * d * d, sy * d - bend.y * d * d, d};
      return eye + rot * view;
    };
    // Chords short enough that the parabola strays from them by well under a millimetre.
    const int chords = std::clamp(static_cast<int>(std::ceil((dMax - dMin) / 0.5f)), 1, 512);
    const float step = (dMax - dMin) / static_cast<float>(chords);
    Vec3 a = worldAt(dMin);
    for (int i = 0; i < chords; ++i) {
      const float d0 = dMin + step * static_cast<float>(i), d1 = d0 + step;
      Vec3 b = worldAt(d1);
      float t = segmentEntry(a, b, box);
      if (t >= 0) {
        float depth = d0 + (d1 - d0) * t;
        if (!best.collider || depth < best.depth) best = {c, depth};
        break;
      }
      a = b;
    }
  }
  return best;
}

}  // namespace eng
