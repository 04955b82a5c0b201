// Scene objects, their transforms and the component base class.
//
// Lifecycle of a component, in the order the engine calls it:
//   awake       once, when its object is first active in the hierarchy (even if the
//               component itself is disabled)
//   onEnable    each time it becomes active and enabled (right after awake the first time)
//   start       once, at the beginning of the first frame in which it is active and enabled
//   fixedUpdate each physics step (fixed rate, game time), then trigger contacts
//   update      each frame
//   (timed calls by name, then routines, are run by the engine here)
//   lateUpdate  each frame, after every update, timed call and routine of the frame
//   onDisable   each time it stops being active and enabled
//   onDestroy   once, at the end of the frame in which it was destroyed (only if it woke)
// Destruction is deferred to the end of the frame; until then the target still exists but
// gets no more per-frame calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class Object;
class Component;
// A component class lists its fields and by-name methods in
// `static void describe(TypeBuilder<Self>&)` (engine/core/registry.h).
template <class T>
class TypeBuilder;
class Collider;
struct TypeInfo;

namespace detail {
// Set when a transform's mark is read: the next move takes a new mark value (object.cpp).
inline bool gTransformMarkRead = false;
void prepareComponent(Component& c, uint32_t callbacks, const TypeInfo* type);
const TypeInfo* typeInfoFor(const std::type_info& t);
// One address per type names it in an object's remembered lookups (not constants, so no
// compiler or linker may fold two of them into one).
template <class T>
inline char kOwnLookup = 0;
template <class T>
inline char kParentLookup = 0;
// Moves on whenever any object's parent or components change: parent-chain answers found in
// an older epoch are looked up again.
inline uint64_t hierarchyEpoch = 1;
// Moves on whenever any object's own active flag is turned off (object.cpp).
inline uint64_t deactivationEpoch = 1;
}  // namespace detail

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(&owner) {}

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; touch(); }
  void setLocalRotation(Quat q) { localRotation_ = q; touchRotation(); }
  void setLocalScale(Vec3 s) { localScale_ = s; touch(); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(Vec3 world);
  void setRotation(Quat world);
  void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
  // Turns about the object's own axes by Euler degrees.
  void rotateSelf(Vec3 eulerDegrees) { setLocalRotation(localRotation_ * Quat::euler(eulerDegrees)); }

  Vec3 transformPoint(Vec3 local) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformPoint(Vec3 world) const;
  Mat4 localToWorld() const;

  Transform* parent() const;
  Object& object() const { return *owner_; }

  // Changes whenever this transform or one of its parents moves; lets caches skip work. A
  // move marks the moved transform and its descendants, so reading the mark walks nothing.
  // Read by every volume in every physics step: inline.
  uint64_t worldStamp() const {
    detail::gTransformMarkRead = true;
    return stamp_;
  }
  // Like worldStamp, but a turn of this transform alone does not count (for shapes that
  // look the same however they turn about their own centre).
  uint64_t worldPlaceStamp() const {
    detail::gTransformMarkRead = true;
    return placeStamp_;
  }
  void touch();
  void touchRotation();

 private:
  // A parent moved: this transform and its subtree take the mark `epoch`.
  void markMoved(uint64_t epoch);
  void markChildren(uint64_t epoch);

  Object* owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  uint64_t stamp_ = 1;       // any change of this transform or a parent
  uint64_t placeStamp_ = 1;  // the same, less this transform's own turns
};

class Object {
 public:
  Object(std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  // Changes whenever any object's own active flag is turned off: a caller that found objects
  // switched on may rely on them staying on while this reads the same.
  static uint64_t deactivationEpoch() { return detail::deactivationEpoch; }

  Object* parent() const { return parent_; }
  const std::vector<Object*>& children() const { return children_; }
  // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
  void setParent(Object* parent, bool worldPositionStays = true);
  // Finds a descendant by a path of child names ("Panel/Button"); "" or "." is this object.
  Object* findChild(std::string_view path) const;
  // Path from the root, names joined by '/'.
  std::string path() const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The first component that is a T. The answer is kept in a link on the object until its
  // components change, so the lookups made every frame (the UI walk, the 3D pass) cost a short
  // search instead of a cast per component.
  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  // This object's T, else the nearest parent's. Kept until any object's parent or components
  // change.
  template <class T>
  T* getComponentInParent() const;
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

  // Adds a component; it wakes at once when the object is active.
  template <class T>
  T* addComponent();
  Component* addComponent(std::unique_ptr<Component> c);

  uint32_t slotIndex() const { return slotIndex_; }
  uint64_t serial() const { return serial_; }
  ObjRef ref() const { return ObjRef(this); }

  bool pendingDestroy() const { return pendingDestroy_; }
  bool isAsset() const { return asset_; }
  int sceneId() const { return sceneId_; }

 private:
  friend class World;
  friend class Component;
  friend class SceneLibrary;
  void setSceneRecursive(int sceneId, bool asset);
  // This object's components were added or removed: its links go, and so do every parent-chain
  // answer (they may have passed through it).
  void componentsChanged();

  // One remembered lookup: the type asked for (its tag's address), the answer (null: none),
  // and for parent-chain answers the hierarchy epoch they were found in.
  struct TypeLink {
    const void* type = nullptr;
    void* found = nullptr;
    uint64_t epoch = 0;
  };
  static constexpr int kTypeLinks = 8;  // a UI object asks for up to seven widget types
  const TypeLink* findLink(const void* type) const {
    for (const TypeLink& l : links_)
      if (l.type == type) return &l;
    return nullptr;
  }
  void keepLink(const void* type, void* found, uint64_t epoch) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool pendingDestroy_ = false;
  bool asset_ = false;     // a template: never woken, never found, never updated
  bool attached_ = false;  // part of the engine's live world (not staging, not asset)
  int sceneId_ = 0;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
  uint32_t slotIndex_ = 0;
  uint64_t serial_ = 0;
  int worldIndex_ = -1;  // position in the engine's object list
  mutable TypeLink links_[kTypeLinks];
  mutable uint8_t nextLink_ = 0;  // the slot a new link replaces once all are used
};

// Which lifecycle calls a component class implements; lets the engine skip empty calls.
enum CallbackBits : uint32_t {
  kCbUpdate = 1u << 0,
  kCbLateUpdate = 1u << 1,
  kCbFixedUpdate = 1u << 2,
};

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  Transform& transform() const { return object_->transform(); }
  const std::string& name() const { return object_->name(); }

  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  bool isActiveAndEnabled() const { return live_; }
  bool started() const { return started_; }

  const TypeInfo* typeInfo() const { return type_; }
  std::string typeName() const;

  // Timed calls by registered method name, counted in game time.
  void invoke(std::string_view method, double delaySeconds);
  void invokeRepeating(std::string_view method, double delaySeconds, double intervalSeconds);
  void cancelInvoke(std::string_view method);
  void cancelInvoke();
  bool isInvoking(std::string_view method) const;
  bool isInvoking() const;

  // Routines registered by name; they run in the engine's routine pass.
  void startRoutine(std::string_view name);
  void stopRoutine(std::string_view name);
  void stopAllRoutines();
  bool isRoutineRunning(std::string_view name) const;

  uint32_t slotIndex() const { return slotIndex_; }
  uint64_t serial() const { return serial_; }

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  // Called when an application pause or resume reaches the game (phone interruptions).
  virtual void onApplicationPause(bool /*paused*/) {}

 private:
  friend class Object;
  friend class World;
  friend class SceneLibrary;
  friend void detail::prepareComponent(Component& c, uint32_t callbacks, const TypeInfo* type);

  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  uint32_t callbacks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // active in hierarchy and enabled, onEnable delivered
  bool pendingDestroy_ = false;
  bool startQueued_ = false;
  int listIndex_[3] = {-1, -1, -1};
  uint32_t slotIndex_ = 0;
  uint64_t serial_ = 0;
};

template <class T>
constexpr uint32_t callbackBitsOf() {
  uint32_t bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) bits |= kCbUpdate;
  if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) bits |= kCbLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) bits |= kCbFixedUpdate;
  return bits;
}

template <class T>
T* Object::addComponent() {
  auto c = std::make_unique<T>();
  detail::prepareComponent(*c, callbackBitsOf<T>(), detail::typeInfoFor(typeid(T)));
  return static_cast<T*>(addComponent(std::move(c)));
}

template <class T>
T* Object::getComponent() const {
  if (const TypeLink* l = findLink(&detail::kOwnLookup<T>)) return static_cast<T*>(l->found);
  T* found = nullptr;
  for (auto& c : components_)
    if ((found = dynamic_cast<T*>(c.get()))) break;
  keepLink(&detail::kOwnLookup<T>, found, 0);
  return found;
}

template <class T>
T* Object::getComponentInParent() const {
  const TypeLink* l = findLink(&detail::kParentLookup<T>);
  if (l && l->epoch == detail::hierarchyEpoch) return static_cast<T*>(l->found);
  T* found = nullptr;
  for (const Object* o = this; o && !found; o = o->parent_) found = o->getComponent<T>();
  keepLink(&detail::kParentLookup<T>, found, detail::hierarchyEpoch);
  return found;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && !asset_) return nullptr;
  if (auto* t = getComponent<T>()) return t;
  for (Object* ch : children_)
    if (includeInactive || ch->activeSelf_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void Object::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (Object* ch : children_)
    if (includeInactive || ch->activeSelf_) ch->getComponentsInChildren<T>(out, includeInactive);
}

}  // namespace eng
