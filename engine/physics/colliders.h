// Collision volumes, physics bodies and the character controller.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{};

  void onEnable() override;
  void onDisable() override;

  // World bounds, recomputed only when the transform moved.
  const Aabb& bounds();
  // The body this volume moves with: a Rigidbody or CharacterController on its object or a
  // parent; null for static volumes. Looked up again only when a body comes or goes on its
  // object or a parent, or the volume's place in the hierarchy changes.
  Component* body() const;
  // The same, for a caller that already has the volume's worldPlaceStamp().
  Component* body(uint64_t placeStamp) const;
  virtual bool reportsContacts() const { return true; }
  bool isController() const { return controller_; }
  // True when turning the volume about its own centre leaves its bounds as they are.
  bool boundsIgnoreTurns() const { return turnInvariant(); }

  // A body started or stopped on this volume's object or a parent.
  void forgetBody() { bodyKnown_ = false; }

  // Physics bookkeeping.
  int worldIndex = -1;
  int solidIndex = -1;  // in the world's list of solid volumes, or -1

 protected:
  virtual Aabb computeBounds() const = 0;
  virtual bool turnInvariant() const { return false; }
  bool controller_ = false;

 private:
  Aabb cached_{};
  uint64_t cachedStamp_ = 0;
  mutable Component* body_ = nullptr;
  mutable uint64_t bodyStamp_ = 0;
  mutable bool bodyKnown_ = false;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};

 protected:
  Aabb computeBounds() const override;
};

// A ball: its bounds do not change when it spins about its centre (coins spin every frame).
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  Aabb computeBounds() const override;
  bool turnInvariant() const override { return center == Vec3{}; }
};

// Marks an object as a moving body, so its volumes take part in contacts.
class Rigidbody : public Component {
 public:
  bool isKinematic = true;
  void onEnable() override;
  void onDisable() override;
};

enum CollisionFlags : uint32_t { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

// An upright box moved by collision-aware moves against solid (non-trigger) colliders.
// The object's position is the box's bottom centre minus `center` + half height, as usual:
// with center (0, height/2, 0) the position is at the feet.
class CharacterController : public Collider {
 public:
  CharacterController() { controller_ = true; }
  Vec3 size{0.8f, 1.8f, 0.8f};
  // While false, the controller's own volume makes no trigger contacts (solid moves still
  // collide).
  bool detectCollisions = true;

  void onEnable() override;
  void onDisable() override;
  uint32_t move(Vec3 delta);
  bool isGrounded() const { return grounded_; }
  bool reportsContacts() const override { return detectCollisions; }

 protected:
  Aabb computeBounds() const override;

 private:
  bool grounded_ = false;
};

void registerPhysicsTypes();

}  // namespace eng
