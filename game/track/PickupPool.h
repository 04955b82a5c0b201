// Copies of the pickup templates (power-ups, the day's letters), kept and reused: the run
// places a pickup every 15 s, and making a copy and destroying it later would allocate in
// the middle of a run. A copy is free while inactive; taking it places it and switches it
// on, as a fresh copy would be; releasing it switches it off. Without a pool in the scene,
// or for an object no pool made, the same calls copy and destroy as usual.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace game {

class PickupPool : public eng::Component, public eng::Singleton<PickupPool, eng::InstanceLookup::ClaimedOnly> {
 public:
  static void describe(eng::TypeBuilder<PickupPool>& t);
  // Free copies of each template made before the run needs them (a scene value); one is
  // enough while a pickup is gone behind the camera before the next one is placed.
  int copiesEach = 1;

  void awake() override;

  // Makes free copies of original until it has copiesEach of them.
  void Prewarm(const eng::Object& original);
  // A free copy of original, or a new one, at the template's own place or at position.
  eng::Object* Take(const eng::Object& original);
  eng::Object* Take(const eng::Object& original, eng::Vec3 position, eng::Quat rotation);
  bool Owns(const eng::Object& pickup) const;
  int copiesOf(const eng::Object& original) const;

  // Through the scene's pool when there is one, else a plain copy.
  static eng::Object* Spawn(const eng::Object& original);
  static eng::Object* Spawn(const eng::Object& original, eng::Vec3 position, eng::Quat rotation);
  // Done with a pickup: back to its pool, or destroyed when no pool made it.
  static void Release(eng::Object& pickup);

 private:
  struct Member {
    eng::ObjRef original;
    eng::ObjRef copy;
  };
  eng::Object* freeCopyOf(const eng::Object& original);
  eng::Object* place(eng::Object& copy, const eng::Object& original, eng::Vec3 position, eng::Quat rotation);
  eng::Object* add(const eng::Object& original, eng::Vec3 position, eng::Quat rotation);

  std::vector<Member> members_;
};

}  // namespace game
