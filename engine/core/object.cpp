/*
 * Transforms store only local values: world values are computed by walking up the parents on
 * request, while a change walks down and marks the descendants so that caches can compare marks.
 * Objects and components hold a table slot from construction to destruction, which is what handles
 * resolve through. Changes of parent or components also move the hierarchy epoch on, which
 * outdates remembered parent lookups. World hears of changes to activity, parents and components
 * only for attached objects, and timed calls and routines are passed to its scheduler and routine
 * runner.
 */
#include "engine/core/object.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace eng {
namespace {
// Marks share one value until someone reads a mark; the next change after a read takes a new
// value. So a mark read twice with no change between reads the same, and a subtree already
// marked with the current value need not be walked again.
uint64_t gTransformEpoch = 1;

// With the value at 5, two moves in a row both get 5; if a mark is read between them, the second
// gets 6 and the reader can see the change.
uint64_t currentEpoch() {
  if (detail::gTransformMarkRead) {
    ++gTransformEpoch;
    detail::gTransformMarkRead = false;
  }
  return gTransformEpoch;
}

}  // namespace

// ---- Transform ----

// Every descendant moves with its parent, in place and in turn. A transform whose mark is
// already the current value has its whole subtree marked with it: nothing to walk.
void Transform::markMoved(uint64_t epoch) {
  // Set before the early return because touchRotation may already have given stamp_ this value
  // without touching placeStamp_. The descendants need no second walk, since that call marked both
  // of their stamps.
  placeStamp_ = epoch;
  if (stamp_ == epoch) return;
  stamp_ = epoch;
  markChildren(epoch);
}

void Transform::markChildren(uint64_t epoch) {
  for (Object* child : owner_->children()) child->transform().markMoved(epoch);
}

void Transform::touch() {
  const uint64_t e = currentEpoch();
  placeStamp_ = e;
  if (stamp_ == e) return;
  stamp_ = e;
  markChildren(e);
}

// Leaves this transform's placeStamp_ alone, because turning in place does not move it. Its
// children do swing around it, so they get both marks.
void Transform::touchRotation() {
  const uint64_t e = currentEpoch();
  if (stamp_ == e) return;
  stamp_ = e;
  markChildren(e);
}

Transform* Transform::parent() const {
  Object* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}


Vec3 Transform::position() const {
  Transform* p = parent();
  if (!p) return localPosition_;
  // Only the parents' transforms apply here; this transform's own rotation and scale do not affect
  // where its origin lies.
  return p->transformPoint(localPosition_);
}

Quat Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

// Multiplies the scales axis by axis and ignores rotations in between, so it is only an
// approximation when a turned child sits under a parent with uneven scale.
Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vec3::mul(p->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
  // Scale, then rotation, then translation brings the point into the parent's space, and the
  // parent repeats this up to the root.
  Vec3 p = localRotation_ * Vec3::mul(localScale_, local) + localPosition_;
  Transform* par = parent();
  return par ? par->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Transform* par = parent();
  // Undoes transformPoint in reverse: the outermost parent first, then this transform's
  // translation, rotation and scale.
  Vec3 inParent = par ? par->inverseTransformPoint(world) : world;
  Vec3 d = localRotation_.inverse() * (inParent - localPosition_);
  // An axis scaled to almost zero cannot be inverted; it yields 0 rather than infinity or NaN.
  auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
  return {safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y), safeDiv(d.z, localScale_.z)};
}

void Transform::setPosition(Vec3 world) {
  Transform* par = parent();
  setLocalPosition(par ? par->inverseTransformPoint(world) : world);
}

void Transform::setRotation(Quat world) {
  Transform* par = parent();
  // Since world = parent * local, the parent's inverse must stand on the left.
  setLocalRotation(par ? par->rotation().inverse() * world : world);
}

Mat4 Transform::localToWorld() const {
  Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
  Transform* par = parent();
  return par ? par->localToWorld() * local : local;
}

// ---- Object ----

Object::Object(std::string name) : name_(std::move(name)), transform_(*this) {
  slotIndex_ = detail::SlotTable::objects().acquire(this, serial_);
}

Object::~Object() {
  // Moves the hierarchy epoch on, so other objects stop using remembered parent lookups that point
  // at the components destroyed next. The slot is released last, so handles to this object still
  // resolve while those components' destructors run.
  componentsChanged();
  components_.clear();
  detail::SlotTable::objects().release(slotIndex_);
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (!active) ++detail::deactivationEpoch;
  // An unattached object only stores the flag. For an attached one, World is told only if the
  // parent is active, since otherwise the object stays inactive in the hierarchy either way.
  if (!attached_) return;
  bool parentActive = !parent_ || parent_->activeInHierarchy_;
  if (!parentActive) return;
  if (active)
    World::get().onActivated(this);
  else
    World::get().onDeactivated(this);
}

void Object::setSceneRecursive(int sceneId, bool asset) {
  sceneId_ = sceneId;
  asset_ = asset;
  for (Object* c : children_) c->setSceneRecursive(sceneId, asset);
}

void Object::setParent(Object* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Walks from the new parent up to the root. Meeting this object, which includes being passed as
  // its own parent, would close a loop and make every later walk up the chain endless.
  for (Object* p = parent; p; p = p->parent_)
    if (p == this) {
      logError("cannot make \"", name_, "\" a child of its own descendant \"", parent->name_, "\"");
      return;
    }
  // Read before relinking, because world values are derived from whatever parent chain is in place
  // at the time.
  Vec3 wp = transform_.position();
  Quat wr = transform_.rotation();
  Vec3 ws = transform_.lossyScale();
  if (parent && parent->asset_ != asset_) {
    logError("cannot move \"", name_, "\" between a template and the live scene");
    return;
  }
  bool wasActive = activeInHierarchy_;
  Object* oldParent = parent_;
  if (parent_) {
    auto& sib = parent_->children_;
    // Keeps the order of the remaining siblings; under the new parent this object goes last.
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  ++detail::hierarchyEpoch;
  if (attached_ && World::exists()) World::get().hierarchyChanged(this, oldParent);
  if (worldPositionStays) {
    // The setters convert the saved world values through the new parent, so parent_ must already
    // be changed here.
    transform_.setPosition(wp);
    transform_.setRotation(wr);
    Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3{1, 1, 1};
    // Unlike the division in inverseTransformPoint, a parent scale near zero keeps the world scale
    // as the local one. Normally a world scale of 2 under a parent scale of 4 becomes 0.5.
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    transform_.setLocalScale({safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)});
  }
  // Needed even when the local values were kept, because a new parent changes the world values of
  // the whole subtree.
  transform_.touch();
  if (!attached_) return;
  // Compared with the state saved before the move, so World is called only if the object's
  // effective activity really changes.
  bool nowActive = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (nowActive && !wasActive) World::get().onActivated(this);
  if (!nowActive && wasActive) World::get().onDeactivated(this);
}

Object* Object::findChild(std::string_view path) const {
  if (path.empty() || path == ".") return const_cast<Object*>(this);
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  // "Panel/Button" splits into "Panel" and "Button". Without a slash the head is the whole path
  // and the rest is empty, which ends the search at that child.
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  if (head == ".") return findChild(rest);
  for (Object* c : children_)
    if (c->name_ == head) {
      if (rest.empty()) return c;
      // Siblings may share a name, so if the rest of the path is not under this one, the loop
      // tries the next match.
      if (Object* r = c->findChild(rest)) return r;
    }
  return nullptr;
}

std::string Object::path() const {
  std::string p = name_;
  for (const Object* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

Component* Object::addComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  components_.push_back(std::move(c));
  // Must come before World is told, so that a lookup made from there cannot return an answer
  // remembered without the new component.
  componentsChanged();
  if (attached_ && World::exists()) World::get().addComponentLive(*this, *raw);
  return raw;
}

void Object::componentsChanged() {
  for (TypeLink& l : links_) l = TypeLink{};
  nextLink_ = 0;
  ++detail::hierarchyEpoch;
}

void Object::keepLink(const void* type, void* found, uint64_t epoch) const {
  TypeLink* slot = nullptr;
  for (TypeLink& l : links_)
    if (l.type == type || !l.type) {
      slot = &l;
      break;
    }
  if (!slot) {
    // With all eight slots in use, replacement goes round in order: slot 0 first, then 1, and
    // after 7 back to 0.
    slot = &links_[nextLink_];
    nextLink_ = static_cast<uint8_t>((nextLink_ + 1) % kTypeLinks);
  }
  *slot = {type, found, epoch};
}

// ---- Component ----

Component::Component() { slotIndex_ = detail::SlotTable::components().acquire(this, serial_); }

Component::~Component() { detail::SlotTable::components().release(slotIndex_); }

// Without registered type information the name comes from typeid, whose spelling depends on the
// compiler.
std::string Component::typeName() const { return type_ ? type_->name : std::string(typeid(*this).name()); }

void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (object_ && object_->attached_ && World::exists()) World::get().componentEnabledChanged(*this);
}

namespace {
// Returns null, after logging why, for an unknown method and for one that takes an argument, since
// a timed call has no value to pass.
const MethodInfo* methodFor(const Component& c, std::string_view method) {
  const MethodInfo* m = c.typeInfo() ? c.typeInfo()->findMethod(method) : nullptr;
  if (!m)
    logError("no method \"", method, "\" registered on ", c.typeName(), " (object \"", c.object().name(),
             "\"); register it with .method(\"", method, "\", ...)");
  else if (m->arg != ArgKind::None) {
    logError("method \"", method, "\" of ", c.typeName(), " takes an argument and cannot be a timed call");
    return nullptr;
  }
  return m;
}
}  // namespace

void Component::invoke(std::string_view method, double delaySeconds) {
  if (const MethodInfo* m = methodFor(*this, method)) {
    auto& e = World::get();
    // A negative delay counts as 0. The last argument is the repeat interval; invokeRepeating
    // refuses 0, so a single call cannot be mistaken for a repeating one.
    e.scheduler().schedule(*this, m, e.time().gameTime + std::max(0.0, delaySeconds), 0);
  }
}

void Component::invokeRepeating(std::string_view method, double delaySeconds, double intervalSeconds) {
  if (intervalSeconds <= 0) {
    logError("invokeRepeating(\"", method, "\") needs an interval above 0, got ", intervalSeconds);
    return;
  }
  if (const MethodInfo* m = methodFor(*this, method)) {
    auto& e = World::get();
    e.scheduler().schedule(*this, m, e.time().gameTime + std::max(0.0, delaySeconds), intervalSeconds);
  }
}

void Component::cancelInvoke(std::string_view method) { World::get().scheduler().cancel(*this, method); }
void Component::cancelInvoke() { World::get().scheduler().cancelAll(*this); }
bool Component::isInvoking(std::string_view method) const {
  return World::get().scheduler().isScheduled(*this, method);
}
bool Component::isInvoking() const { return World::get().scheduler().isScheduled(*this); }

void Component::startRoutine(std::string_view name) {
  // A component without type information has no routines to find and ends in the same error as an
  // unknown name.
  const RoutineInfo* r = type_ ? type_->findRoutine(name) : nullptr;
  if (!r) {
    logError("no routine \"", name, "\" registered on ", typeName(), " (object \"", object().name(), "\")");
    return;
  }
  if (!object_->activeInHierarchy()) {
    // The usual engine rule: routines cannot start on an inactive object (a disabled
    // component, or one still in its awake, may start them).
    logWarning("routine \"", name, "\" not started: object \"", object().name(), "\" is inactive");
    return;
  }
  World::get().routines().start(*this, std::string(name), r->make(*this));
}

void Component::stopRoutine(std::string_view name) { World::get().routines().stop(*this, name); }
void Component::stopAllRoutines() { World::get().routines().stopAll(*this); }
bool Component::isRoutineRunning(std::string_view name) const {
  return World::get().routines().isRunning(*this, name);
}

namespace detail {
// addComponent<T> calls this before attaching the component, so its type and callback bits are in
// place when World receives it.
void prepareComponent(Component& c, uint32_t callbacks, const TypeInfo* type) {
  c.callbacks_ = callbacks;
  c.type_ = type;
}
// Lets the templates in object.h query the registry without including its header.
const TypeInfo* typeInfoFor(const std::type_info& t) { return Registry::get().find(t); }
}  // namespace detail

}  // namespace eng
