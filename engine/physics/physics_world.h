// Trigger contacts and solid geometry for character controllers.
//
// Contacts: on each physics step every pair of enabled colliders on active objects is
// tested when at least one of them is a trigger and at least one belongs to a body (a
// Rigidbody or a CharacterController on its object or a parent). Moving bodies are tested
// with the volume they swept since the last step, so fast movers never tunnel through thin
// volumes. A pair that starts touching sends onTriggerEnter to the components of both
// objects (and of the body's object, when it differs), each told the other collider.
// Contacts that end are dropped silently; nothing in the game listens for them.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Collider;
class CharacterController;

class PhysicsWorld {
 public:
  void add(Collider* c);
  void remove(Collider* c);
  // One physics step: contacts begin and end.
  void step();
  // Solid (non-trigger) colliders overlapping the box, for controller moves.
  void solidsNear(const Aabb& box, const Collider* except, std::vector<Collider*>& out);
  size_t colliderCount() const { return colliders_.size(); }
  size_t contactCount() const { return contacts_.size(); }

 private:
  struct PairKey {
    uint64_t a, b;
    bool operator==(const PairKey&) const = default;
  };
  struct PairHash {
    size_t operator()(const PairKey& k) const { return static_cast<size_t>(k.a * 0x9E3779B97F4A7C15ULL ^ k.b); }
  };
  std::vector<Collider*> colliders_;
  std::unordered_set<PairKey, PairHash> contacts_;
};

}  // namespace eng
