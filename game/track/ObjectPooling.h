// One pool of reusable objects: a member is free while inactive, in use while active.
// Members are never removed; whoever is done with one simply deactivates it.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class ObjectPooling : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<ObjectPooling>& t);
  std::vector<eng::ObjRef> objectToPool;     // templates new members are copied from
  std::vector<eng::ObjRef> objectArrayList;  // every member made, oldest first
  // Members made, free, when the pool wakes (a scene value): sized to what a run uses at
  // most, so that the pool never has to grow while the runner runs.
  int prewarmCount = 0;

  void awake() override;

  // The oldest free member, or a new one (copied at the origin under this object) when
  // every member is in use. The caller places it, then activates it. Null only when the
  // pool has no usable template.
  eng::Object* GetObject();

  int activeCount() const;

 private:
  // Every member before firstMaybeFree_ was in use (or gone) when last looked at, and stays
  // so while no object anywhere was switched off since (seenDeactivations_): a block takes
  // dozens of members in one frame, and each search goes on where the last one stopped.
  size_t firstMaybeFree_ = 0;
  uint64_t seenDeactivations_ = 0;
  bool reportedEmpty_ = false;
};

}  // namespace game
