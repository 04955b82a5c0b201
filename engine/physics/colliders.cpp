/*
 * Turns local shapes into world boxes aligned to the axes, finds the body a volume moves with, and
 * moves a character box against solids. An enabled volume joins the PhysicsWorld, whose step asks
 * it for bounds() and body(); both answers are cached against transform stamps. Bodies report
 * their start and stop to the same world. CharacterController is volume and body at once: its
 * move() reads the world's solids and writes the transform.
 */
#include "engine/physics/colliders.h"

#include <cmath>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace eng {

namespace {
// Half extents of a box turned by q, as an axis-aligned box.
Vec3 turnedExtents(Quat q, Vec3 h) {
  // The absolute entries of q's rotation matrix, with q a unit quaternion, give the reach along
  // each world axis. Half extents (1, 1, 1) turned 45 degrees about y reach 0.707 + 0.707 = 1.414
  // in x and z.
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  float m[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                   {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                   {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
  return {std::fabs(m[0][0]) * h.x + std::fabs(m[0][1]) * h.y + std::fabs(m[0][2]) * h.z,
          std::fabs(m[1][0]) * h.x + std::fabs(m[1][1]) * h.y + std::fabs(m[1][2]) * h.z,
          std::fabs(m[2][0]) * h.x + std::fabs(m[2][1]) * h.y + std::fabs(m[2][2]) * h.z};
}
Vec3 absVec(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

void Collider::onEnable() {
  cachedStamp_ = 0;
  bodyKnown_ = false;  // bodies that came or went while it was off did not tell it
  World::get().service<PhysicsWorld>().add(this);
}

void Collider::onDisable() { World::get().service<PhysicsWorld>().remove(this); }

const Aabb& Collider::bounds() {
  // A changed size or radius alone leaves the stamp as it was, so the old box stays until the
  // transform changes.
  uint64_t s = turnInvariant() ? transform().worldPlaceStamp() : transform().worldStamp();
  if (s != cachedStamp_) {
    cached_ = computeBounds();
    cachedStamp_ = s;
  }
  return cached_;
}

Component* Collider::body() const { return body(transform().worldPlaceStamp()); }

Component* Collider::body(uint64_t stamp) const {
  // A new parent touches the volume's transform, so the stamp covers hierarchy changes,
  // while a volume spinning in place (a coin) keeps its answer.
  if (bodyKnown_ && bodyStamp_ == stamp) return body_;
  body_ = nullptr;
  const PhysicsWorld& world = World::get().service<PhysicsWorld>();
  for (const Object* o = &object(); o && !body_; o = o->parent()) {
    if (!world.holdsBody(*o)) continue;
    for (auto& c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (dynamic_cast<Rigidbody*>(c.get()) || dynamic_cast<CharacterController*>(c.get())) {
        body_ = c.get();
        break;
      }
    }
  }
  // Null counts as an answer too, so a static volume does not climb its parents again while the
  // stamp holds.
  bodyKnown_ = true;
  bodyStamp_ = stamp;
  return body_;
}

// Starting or stopping a body moves no transform, so no stamp would tell; the world makes the
// volumes at or below it forget their answer.
void Rigidbody::onEnable() { World::get().service<PhysicsWorld>().bodyStarted(*this); }
void Rigidbody::onDisable() { World::get().service<PhysicsWorld>().bodyStopped(*this); }

void CharacterController::onEnable() {
  World::get().service<PhysicsWorld>().bodyStarted(*this);
  Collider::onEnable();
}

void CharacterController::onDisable() {
  World::get().service<PhysicsWorld>().bodyStopped(*this);
  Collider::onDisable();
}

Aabb BoxCollider::computeBounds() const {
  const Transform& t = transform();
  Vec3 c = t.transformPoint(center);
  // Scale is applied before the turn and its sign dropped, so a mirrored box still has min below
  // max.
  Vec3 h = turnedExtents(t.rotation(), absVec(Vec3::mul(size * 0.5f, t.lossyScale())));
  return {c - h, c + h};
}

Aabb SphereCollider::computeBounds() const {
  const Transform& t = transform();
  Vec3 c = t.transformPoint(center);
  Vec3 s = absVec(t.lossyScale());
  // The largest axis scale wins, so the ball stays round: radius 0.5 under scale (1, 2, 1) gives
  // 1.
  float r = radius * std::max(s.x, std::max(s.y, s.z));
  return {c - Vec3{r, r, r}, c + Vec3{r, r, r}};
}

Aabb CharacterController::computeBounds() const {
  const Transform& t = transform();
  Vec3 s = absVec(t.lossyScale());
  Vec3 c = t.position() + Vec3::mul(center, s);
  Vec3 h = Vec3::mul(size * 0.5f, s);
  return {c - h, c + h};
}

uint32_t CharacterController::move(Vec3 delta) {
  constexpr float kEps = 1e-4f;
  Transform& t = transform();
  Vec3 pos = t.position();
  Aabb box = bounds();
  Aabb target{box.min + delta, box.max + delta};
  Aabb sweep = box.merged(target);
  // The margin takes in solids just outside the path, which the tolerances below can still act on.
  sweep.min -= Vec3{0.05f, 0.05f, 0.05f};
  sweep.max += Vec3{0.05f, 0.05f, 0.05f};
  static thread_local std::vector<Collider*> solids;
  solids.clear();
  World::get().service<PhysicsWorld>().solidsNear(sweep, this, solids);

  uint32_t flags = 0;
  // Vertical first, so standing on the ground never blocks running along it.
  float dy = delta.y;
  for (Collider* s : solids) {
    const Aabb& b = s->bounds();
    bool overX = box.min.x < b.max.x - kEps && box.max.x > b.min.x + kEps;
    bool overZ = box.min.z < b.max.z - kEps && box.max.z > b.min.z + kEps;
    if (!overX || !overZ) continue;
    // Each hit changes dy for the solids after it, so the highest floor in reach wins: feet at 0.3
    // over a top at 0 with dy -0.5 give -0.3. Feet exactly on a top with dy 0 set no flag, so
    // staying grounded takes some downward delta.
    if (dy <= 0 && box.min.y >= b.max.y - 0.01f && box.min.y + dy < b.max.y) {
      dy = b.max.y - box.min.y;
      flags |= kCollidedBelow;
    } else if (dy > 0 && box.max.y <= b.min.y + 0.01f && box.max.y + dy > b.min.y) {
      dy = b.min.y - box.max.y;
      flags |= kCollidedAbove;
    }
  }
  // The sideways tests need the settled height: feet flush with a floor do not overlap it, so it
  // is no wall.
  box.min.y += dy;
  box.max.y += dy;
  // Then each horizontal axis against whatever it would run into.
  auto slide = [&](int axis, float d) -> float {
    for (Collider* s : solids) {
      const Aabb& b = s->bounds();
      float bmin[3] = {b.min.x, b.min.y, b.min.z}, bmax[3] = {b.max.x, b.max.y, b.max.z};
      float mn[3] = {box.min.x, box.min.y, box.min.z}, mx[3] = {box.max.x, box.max.y, box.max.z};
      bool overlapOthers = true;
      for (int k = 0; k < 3; ++k) {
        if (k == axis) continue;
        if (!(mn[k] < bmax[k] - kEps && mx[k] > bmin[k] + kEps)) overlapOthers = false;
      }
      if (!overlapOthers) continue;
      // Only solids still ahead stop the move, so a box already inside one can walk out. With the
      // right face at 1, a wall at 1.2 and d 0.5, d becomes 0.2.
      if (d > 0 && mx[axis] <= bmin[axis] + kEps && mx[axis] + d > bmin[axis]) {
        d = bmin[axis] - mx[axis];
        flags |= kCollidedSides;
      } else if (d < 0 && mn[axis] >= bmax[axis] - kEps && mn[axis] + d < bmax[axis]) {
        d = bmax[axis] - mn[axis];
        flags |= kCollidedSides;
      }
    }
    return d;
  };
  float dx = slide(0, delta.x);
  // The z test starts from the new x, so both slides together cannot cut through a corner.
  box.min.x += dx;
  box.max.x += dx;
  float dz = slide(2, delta.z);
  t.setPosition(pos + Vec3{dx, dy, dz});
  grounded_ = (flags & kCollidedBelow) != 0;
  return flags;
}

void registerPhysicsTypes() {
  auto& r = Registry::get();
  r.add<BoxCollider>("BoxCollider")
      .field("isTrigger", &BoxCollider::isTrigger)
      .field("center", &BoxCollider::center)
      .field("size", &BoxCollider::size);
  r.add<SphereCollider>("SphereCollider")
      .field("isTrigger", &SphereCollider::isTrigger)
      .field("center", &SphereCollider::center)
      .field("radius", &SphereCollider::radius);
  r.add<Rigidbody>("Rigidbody").field("isKinematic", &Rigidbody::isKinematic);
  r.add<CharacterController>("CharacterController")
      .field("center", &CharacterController::center)
      .field("size", &CharacterController::size)
      .field("detectCollisions", &CharacterController::detectCollisions);
}

}  // namespace eng
