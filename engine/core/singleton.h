// Managers reached through a static accessor (`GameManager::Instance()`,
// `PlayerScript::instance()`). The handle is kept by the live engine, not in a static, so a
// new engine (a new launch, each test) starts with none and no class needs a reset of its own.
//
//   class PlatformManager : public eng::Component, public eng::Singleton<PlatformManager> {
//     void awake() override { claimInstance(); }   // optional: "set when it wakes"
//   };
//
// FindInWorld: the claimed component while it lives and is not about to be destroyed,
// otherwise the first such component in the world (active or not), which is then kept.
// ClaimedOnly: only what a component claimed (the block created last, the first chaser).
// The game's names spell the accessor both ways, so both are offered.
#pragma once

#include <cstddef>

#include "engine/core/object.h"

namespace eng {

enum class InstanceLookup { FindInWorld, ClaimedOnly };

namespace detail {
size_t newInstanceSlot();
// Null when no engine is live. `matches` null: the claimed one only.
Component* instanceAt(size_t slot, bool (*matches)(const Component&));
void claimInstanceAt(size_t slot, Component* c);

template <class T>
size_t instanceSlot() {
  static const size_t slot = newInstanceSlot();
  return slot;
}
}  // namespace detail

template <class T, InstanceLookup Lookup = InstanceLookup::FindInWorld>
class Singleton {
 public:
  static T* instance() {
    constexpr auto matches = Lookup == InstanceLookup::FindInWorld
                                 ? +[](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }
                                 : nullptr;
    return static_cast<T*>(detail::instanceAt(detail::instanceSlot<T>(), matches));
  }
  static T* Instance() { return instance(); }
  // The claimed one only, with no look-up.
  static T* claimedInstance() {
    return static_cast<T*>(detail::instanceAt(detail::instanceSlot<T>(), nullptr));
  }
  static void claimInstance(T* c) { detail::claimInstanceAt(detail::instanceSlot<T>(), c); }

 protected:
  void claimInstance() { claimInstance(static_cast<T*>(this)); }
};

}  // namespace eng
