#include "game/track/PickupPool.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/runtime/engine.h"

namespace game {

namespace {
bool usable(const eng::Object* o) { return o && !o->pendingDestroy(); }
}  // namespace

void PickupPool::awake() { claimInstance(); }

int PickupPool::copiesOf(const eng::Object& original) const {
  int n = 0;
  for (const Member& m : members_) n += m.original.get() == &original && usable(m.copy.get()) ? 1 : 0;
  return n;
}

bool PickupPool::Owns(const eng::Object& pickup) const {
  return std::any_of(members_.begin(), members_.end(), [&](const Member& m) { return m.copy.get() == &pickup; });
}

eng::Object* PickupPool::add(const eng::Object& original, eng::Vec3 position, eng::Quat rotation) {
  eng::Object* copy = eng::Engine::get().instantiate(original, position, rotation);
  if (copy) members_.push_back({eng::ObjRef(&original), copy->ref()});
  return copy;
}

void PickupPool::Prewarm(const eng::Object& original) {
  const eng::Transform& t = original.transform();
  for (int n = copiesOf(original); n < copiesEach; ++n) {
    eng::Object* copy = add(original, t.localPosition(), t.localRotation());
    if (!copy) return;
    copy->setActive(false);
  }
}

eng::Object* PickupPool::freeCopyOf(const eng::Object& original) {
  // Copies destroyed by someone else (a scene reload takes them all) leave the list here.
  std::erase_if(members_, [](const Member& m) { return !usable(m.copy.get()); });
  for (const Member& m : members_)
    if (eng::Object* copy = m.copy.get(); m.original.get() == &original && !copy->activeSelf()) return copy;
  return nullptr;
}

// What the run changes on a pickup is put back as a fresh copy has it: its place, its name
// (a letter is named by its index) and its being on. The components reset their own run
// state when they are switched off.
eng::Object* PickupPool::place(eng::Object& copy, const eng::Object& original, eng::Vec3 position,
                               eng::Quat rotation) {
  if (copy.name() != original.name()) copy.setName(original.name());
  copy.transform().setPosition(position);
  copy.transform().setRotation(rotation);
  copy.setActive(true);
  return &copy;
}

eng::Object* PickupPool::Take(const eng::Object& original) {
  const eng::Transform& t = original.transform();
  return Take(original, t.localPosition(), t.localRotation());
}

eng::Object* PickupPool::Take(const eng::Object& original, eng::Vec3 position, eng::Quat rotation) {
  if (eng::Object* copy = freeCopyOf(original)) return place(*copy, original, position, rotation);
  return add(original, position, rotation);
}

eng::Object* PickupPool::Spawn(const eng::Object& original) {
  if (PickupPool* pool = claimedInstance()) return pool->Take(original);
  return eng::Engine::get().instantiate(original);
}

eng::Object* PickupPool::Spawn(const eng::Object& original, eng::Vec3 position, eng::Quat rotation) {
  if (PickupPool* pool = claimedInstance()) return pool->Take(original, position, rotation);
  return eng::Engine::get().instantiate(original, position, rotation);
}

void PickupPool::Release(eng::Object& pickup) {
  PickupPool* pool = claimedInstance();
  if (pool && pool->Owns(pickup))
    pickup.setActive(false);
  else
    eng::Engine::get().destroy(&pickup);
}

void PickupPool::describe(eng::TypeBuilder<PickupPool>& t) { t.field("copiesEach", &PickupPool::copiesEach); }

}  // namespace game
