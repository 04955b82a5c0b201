// Trigger contacts and solid geometry for character controllers.
//
// Contacts: on each physics step every pair of enabled colliders on active objects is
// tested when at least one of them is a trigger and at least one belongs to a body (a
// Rigidbody or a CharacterController on its object or a parent). Moving bodies are tested
// with the volume they swept since the last step, so fast movers never tunnel through thin
// volumes. A pair that starts touching sends onTriggerEnter to the components of both
// objects (and of the body's object, when it differs), each told the other collider.
// Contacts that end are dropped silently; nothing in the game listens for them.
//
// How a step stays cheap with hundreds of volumes, almost all standing still:
// - a volume's transform stamp tells whether it moved; a still one keeps last step's box;
// - only pairs with a volume that moved (or a controller) are tested again; a pair of two
//   still volumes keeps last step's answer;
// - a volume looks for its body again only when it changes place in the hierarchy or a
//   body starts or stops on its object or a parent;
// - nothing is allocated once the lists have grown to the scene's size.
// Whether a volume is a trigger is read when it is added or moves.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class Collider;
class Component;
class Object;
class CharacterController;
class Transform;

class PhysicsWorld {
 public:
  void add(Collider* c);
  void remove(Collider* c);
  // One physics step: contacts begin and end.
  void step();
  // Solid (non-trigger) colliders overlapping the box, for controller moves.
  void solidsNear(const Aabb& box, const Collider* except, std::vector<Collider*>& out);
  // The enabled colliders on active objects, by index below colliderCount(), in no fixed
  // order; an add or remove reorders them.
  size_t colliderCount() const { return slots_.size(); }
  Collider* collider(size_t i) const { return slots_[i].c; }
  size_t contactCount() const { return contacts_.size(); }

  // Bodies (a Rigidbody or a CharacterController) say when they start and stop, so a volume
  // finds its body by asking here about itself and its parents, and only the volumes at or
  // below the body's object look again.
  void bodyStarted(Component& body);
  void bodyStopped(Component& body);
  // True while a live body sits on that object.
  bool holdsBody(const Object& o) const;

 private:
  // One per collider, in a contiguous list: a step reads these and the transforms, and
  // touches a collider itself only when it moved or overlaps a body.
  struct Slot {
    Collider* c;
    const Transform* t;
    uint64_t stamp;    // the volume's worldStamp() at the last step (worldPlaceStamp() when
                       // its bounds ignore turns)
    Aabb bounds;       // at the last step
    Component* body;
    bool fresh;        // added since the last step
    bool bodyStale;    // a body came or went at or above the volume: `body` is looked up again
    bool ignoresTurns;
    bool moved;        // this step: tested again
    bool controller;
    bool sweptIsBounds;  // the swept volume is just the bounds (it did not move last step)
  };
  struct Contact {
    uint64_t lo, hi;   // the two colliders' serials, lower first
    Collider* a;       // the pair's owner: the body (the lower slot of two bodies)
    Collider* b;
    bool operator<(const Contact& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    bool operator==(const Contact& o) const { return lo == o.lo && hi == o.hi; }
  };
  // A contact that began this step, with the slots that order the deliveries.
  struct Hit {
    size_t owner, other;
    ComponentHandle a, b;
  };
  void addSolid(Collider* c);
  void removeSolid(Collider* c);
  void test(size_t owner, size_t other);
  void reserveStepLists();
  void bodiesChangedAt(const Object& o);

  std::vector<Slot> slots_;
  // This step's swept volumes, beside the slots: the pair tests read only these.
  std::vector<Aabb> swept_;
  std::vector<Collider*> solids_;  // non-trigger volumes that are not controllers
  std::vector<const Object*> bodyObjects_;  // sorted; an object once for each live body on it
  std::vector<Contact> contacts_;  // sorted
  // Kept between steps so a step allocates nothing.
  std::vector<size_t> bodies_;
  std::vector<size_t> movedBodies_;
  std::vector<size_t> movedOthers_;
  std::vector<size_t> candidates_;
  std::vector<Contact> current_;
  std::vector<Hit> enters_;
};

}  // namespace eng
