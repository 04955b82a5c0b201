/*
 * Hands out inactive members of a growing list and copies a template when none is free. awake
 * fills the list with inactive copies, and GetObject searches it from a remembered position. Being
 * active is the only mark of use, so a caller must activate what it takes before asking again.
 */
#include "game/track/ObjectPooling.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"

namespace game {

void ObjectPooling::awake() {
  // Templates in turn rather than at random: waking the scene draws no random numbers.
  for (int i = 0; i < prewarmCount && !objectToPool.empty(); ++i) {
    // The index wraps round: 2 templates and a prewarmCount of 5 give copies of templates 0, 1, 0,
    // 1, 0.
    const eng::Object* original = objectToPool[static_cast<size_t>(i) % objectToPool.size()].get();
    if (!original) break;
    eng::Object* member = eng::Engine::get().instantiate(*original, eng::Vec3{}, eng::Quat::identity(), &object());
    if (!member) break;  // refused and logged: the template holds this pool
    member->setActive(false);
    objectArrayList.push_back(member->ref());
  }
}

eng::Object* ObjectPooling::GetObject() {
  // A switch-off anywhere may have freed an early member, so the search starts over; a position
  // beyond the list's end is dropped too.
  if (seenDeactivations_ != eng::Object::deactivationEpoch() || firstMaybeFree_ > objectArrayList.size()) {
    seenDeactivations_ = eng::Object::deactivationEpoch();
    firstMaybeFree_ = 0;
  }
  for (; firstMaybeFree_ < objectArrayList.size(); ++firstMaybeFree_) {
    eng::Object* member = objectArrayList[firstMaybeFree_].get();
    // Not passed over: the caller may still leave it switched off.
    if (member && !member->activeSelf()) return member;
  }
  if (objectToPool.empty()) {
    // Both template errors share this flag, so a pool without a usable template logs once, not on
    // every request.
    if (!reportedEmpty_)
      eng::logError("pool \"", object().path(), "\" has no template in objectToPool; add one in the scene");
    reportedEmpty_ = true;
    return nullptr;
  }
  int k = eng::rng().range(0, static_cast<int>(objectToPool.size()));
  const eng::Object* original = objectToPool[static_cast<size_t>(k)].get();
  if (!original) {
    if (!reportedEmpty_) eng::logError("pool \"", object().path(), "\": template ", k, " of objectToPool is gone");
    reportedEmpty_ = true;
    return nullptr;
  }
  eng::Object* member = eng::Engine::get().instantiate(*original, eng::Vec3{}, eng::Quat::identity(), &object());
  // The search ended at the old list size, which is now this member's index, so the next search
  // begins with it.
  if (member) objectArrayList.push_back(member->ref());
  return member;
}

int ObjectPooling::activeCount() const {
  int n = 0;
  for (const eng::ObjRef& ref : objectArrayList)
    if (eng::Object* member = ref.get(); member && member->activeSelf()) ++n;
  return n;
}

void ObjectPooling::describe(eng::TypeBuilder<ObjectPooling>& t) {
  t.field("objectToPool", &ObjectPooling::objectToPool)
      .field("prewarmCount", &ObjectPooling::prewarmCount);
}

}  // namespace game
