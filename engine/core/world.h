// The world of live objects: every object and its components' lifecycle lists, creating,
// copying, destroying and finding objects, time, timed calls, routines, random numbers, the
// local clock and the singleton slots. Components reach it through World::get(); the hub
// (engine/runtime/engine.h) owns it together with the subsystems and steps the frame.
//
// The subsystems (physics, UI, audio, render settings, input) live above this layer; the hub
// puts each in a typed service slot, so a component reaches its own subsystem without
// naming the hub: `World::get().service<PhysicsWorld>()`.
// Only one world exists at a time.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scheduler.h"

namespace eng {

struct Time {
  double realTime = 0;        // seconds since the engine started
  double gameTime = 0;        // scaled seconds
  float deltaTime = 0;        // scaled seconds of this frame
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;  // 50 physics steps per game second
  double fixedAccumulator = 0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

namespace detail {
size_t newServiceSlot();
// One slot number per service type, fixed before main: a lookup is an index, not a search.
template <class T>
inline const size_t serviceSlot = newServiceSlot();
[[noreturn]] void missingService(const std::type_info& t);
}  // namespace detail

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& get();
  static bool exists();

  // ---- objects ----
  Object* createObject(std::string name, Object* parent = nullptr);
  // Copies an object tree (a template or a live object); the copy wakes at once if active.
  // Null, with an error, when parent is the original or lies inside it.
  Object* instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);
  Object* instantiate(const Object& original, Object* parent = nullptr, bool worldPositionStays = false);
  void destroy(Object* o);
  void destroy(Component* c);
  void dontDestroyOnLoad(Object* o);

  // Finding: only live objects of the loaded scene and the persistent ones.
  Object* find(std::string_view path) const;
  std::vector<Object*> findWithTag(std::string_view tag) const;
  Object* findWithTagFirst(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (Object* o : objects_)
      if (o->attached_ && !o->pendingDestroy_ && (includeInactive || o->activeInHierarchy_))
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Object* o : objects_)
      if (o->attached_ && !o->pendingDestroy_ && (includeInactive || o->activeInHierarchy_))
        for (auto& c : o->components_)
          if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  const std::vector<Object*>& roots() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }

  // The loaded scene (0 is the persistent objects' scene).
  const std::string& sceneName() const { return sceneName_; }
  int sceneId() const { return sceneId_; }

  // ---- time ----
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }

  Scheduler& scheduler() { return scheduler_; }
  RoutineRunner& routines() { return routines_; }
  Random& random() { return random_; }
  LocalClock& clock() { return clock_; }
  DateTime now() const { return clock_.now(time_.realTime); }

  // Called at the end of every frame (the headless runner and the window hook in here).
  std::vector<std::function<void()>>& endOfFrameHooks() { return endOfFrameHooks_; }

  // ---- services ----
  // The subsystem of that type; the hub fills the slots before the first object wakes.
  template <class T>
  T& service() const {
    T* s = findService<T>();
    if (!s) detail::missingService(typeid(T));
    return *s;
  }
  template <class T>
  T* findService() const {
    const size_t slot = detail::serviceSlot<T>;
    return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
  }
  template <class T>
  void provide(T* s) {
    const size_t slot = detail::serviceSlot<T>;
    if (slot >= services_.size()) services_.resize(slot + 1, nullptr);
    services_[slot] = s;
  }

  // ---- internals used by objects and components ----
  void attachTree(Object* root, int sceneId);
  void hierarchyChanged(Object* o, Object* oldParent);
  void onActivated(Object* o);
  void onDeactivated(Object* o);
  void componentEnabledChanged(Component& c);
  void registerObject(Object* o);
  void addComponentLive(Object& o, Component& c);
  // The singleton slots behind eng::Singleton (engine/core/singleton.h).
  Component* instanceAt(size_t slot, bool (*matches)(const Component&));
  void claimInstanceAt(size_t slot, Component* c);

 protected:
  // The frame's steps, in the order the hub calls them.
  void runStarts();
  enum List { kUpdate, kLateUpdate, kFixedUpdate };
  void runList(List list);
  void processDestroy();
  void compactLists();
  // Every live object gets its disable and destroy calls; then nothing is left.
  void destroyAll();
  // The loaded scene's objects go (the persistent ones stay) and the staged ones wake.
  void swapScene(const std::string& name, std::vector<Object*> staged);
  // Tells every live component of a phone-style interruption.
  void notifyApplicationPause(bool paused);
  // The world stops being reachable through World::get() (the hub's subsystems go next).
  void detach();

  Time time_;
  Scheduler scheduler_;
  RoutineRunner routines_;
  Random random_;
  LocalClock clock_;
  std::vector<std::function<void()>> endOfFrameHooks_;

 private:
  static bool refusesCopyInto(const Object& original, const Object* parent);
  void destroyNow(Object* o);
  void listAdd(Component& c);
  void listRemove(Component& c);
  // A component starts or stops getting its per-frame calls, with onEnable / onDisable.
  void goLive(Component& c);
  void goOffline(Component& c);
  void activateTree(Object* o);
  void deactivateTree(Object* o);

  std::vector<Object*> objects_;  // every object, live, staging or asset
  std::vector<Object*> roots_;    // live roots, in creation order
  std::vector<Component*> lists_[3];
  bool listsDirty_ = false;
  std::vector<ComponentHandle> pendingStart_;
  std::vector<ComponentHandle> spareStarts_;
  // Handles, not pointers: a pending object may be freed with its parent first.
  std::vector<ObjRef> pendingDestroyObjects_;
  std::vector<ComponentHandle> pendingDestroyComponents_;

  std::string sceneName_;
  int sceneId_ = 1;  // 0: persistent objects
  int nextSceneId_ = 2;

  std::vector<ComponentHandle> instances_;  // by singleton slot
  std::vector<void*> services_;             // by service slot
};

inline World& world() { return World::get(); }

// Short forms for game code.
inline float deltaTime() { return World::get().time().deltaTime; }
inline double gameTime() { return World::get().time().gameTime; }
inline Random& rng() { return World::get().random(); }

}  // namespace eng
