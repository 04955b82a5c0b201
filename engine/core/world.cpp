/*
 * Drives the life of objects and their components, from joining the world to being freed.
 * Attaching or activating a tree sets its flags, calls awake and ends in goLive, which puts a
 * component in the per-frame lists and queues its start; runStarts and runList then call it.
 * destroy only marks and queues, and processDestroy does the freeing, so a callback can destroy
 * what is still being walked. Leaving a list makes a null hole that compactLists closes later.
 * Callbacks may re-enter these methods, so flags are set before the calls.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"

namespace eng {
namespace {
World* gWorld = nullptr;

// Runs a component callback; an exception is logged with the component and callback names.
template <class F>
void guarded(Component& c, const char* what, F&& f) {
  // The exception ends here, so a failing component does not cut short the walk over the others.
  try {
    f();
  } catch (const std::exception& e) {
    logError(what, " of ", c.typeName(), " on \"", c.object().name(), "\" threw: ", e.what());
  } catch (...) {
    logError(what, " of ", c.typeName(), " on \"", c.object().name(), "\" threw an unknown exception");
  }
}

void collect(Object* o, std::vector<Object*>& out) {
  out.push_back(o);
  for (Object* c : o->children()) collect(c, out);
}

// Lists the activation walks reuse instead of allocating: a walk may start another (an
// onEnable that activates an object), so each nesting depth keeps its own list.
template <class T>
class ScratchLists {
 public:
  class Use {
   public:
    // Takes the list of the current depth and goes one deeper. A walk at depth 0 holds lists_[0];
    // an onEnable that starts another walk gets lists_[1], so the outer list is not cleared under
    // its loop.
    explicit Use(ScratchLists& s) : s_(s) {
      if (s_.depth_ == s_.lists_.size()) s_.lists_.emplace_back();
      list_ = &s_.lists_[s_.depth_++];
      list_->clear();
    }
    ~Use() { --s_.depth_; }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    std::vector<T>& operator*() { return *list_; }

   private:
    ScratchLists& s_;
    std::vector<T>* list_;
  };

 private:
  std::deque<std::vector<T>> lists_;  // a deque keeps the outer depths' lists in place
  size_t depth_ = 0;
};
ScratchLists<Object*> gWalkObjects;
ScratchLists<ObjRef> gWalkRefs;
ScratchLists<ComponentHandle> gWalkHandles;
}  // namespace

namespace detail {
size_t newInstanceSlot() {
  static size_t next = 0;
  return next++;
}
Component* instanceAt(size_t slot, bool (*matches)(const Component&)) {
  return gWorld ? gWorld->instanceAt(slot, matches) : nullptr;
}
void claimInstanceAt(size_t slot, Component* c) {
  if (gWorld) gWorld->claimInstanceAt(slot, c);
}
size_t newServiceSlot() {
  static size_t next = 0;
  return next++;
}
void missingService(const std::type_info& t) {
  logError("no ", t.name(), " in this world: the engine puts its subsystems in place before any object wakes");
  std::abort();
}
}  // namespace detail

World& World::get() { return *gWorld; }
bool World::exists() { return gWorld != nullptr; }

World::World() {
  if (gWorld) logError("a second engine was created while one is live; the old one is no longer reachable");
  gWorld = this;
}

World::~World() {
  // While gWorld still points here, so the disable and destroy callbacks can use World::get().
  destroyAll();
  detach();
}

void World::detach() {
  if (gWorld == this) gWorld = nullptr;
}

void World::destroyAll() {
  routines_.clear();
  // Every live object gets its disable and destroy calls, like at the end of a frame.
  std::vector<Object*> roots = roots_;
  for (Object* r : roots) {
    r->pendingDestroy_ = true;
    destroyNow(r);
  }
  processDestroy();
  routines_.clear();
  scheduler_.clear();
  for (Object* o : objects_) delete o;  // staging leftovers, none in normal runs
  objects_.clear();
}

// ---- singletons ----

Component* World::instanceAt(size_t slot, bool (*matches)(const Component&)) {
  if (slot >= instances_.size()) instances_.resize(slot + 1);
  ComponentHandle& h = instances_[slot];
  Component* c = h.get();
  if (!matches || (c && !c->object().pendingDestroy())) return c;
  c = nullptr;
  // Inactive objects count too. The result goes into the slot, so the next lookup is one index; a
  // null result is searched for again each time.
  for (Object* o : objects_) {
    if (!o->attached_ || o->pendingDestroy_) continue;
    for (auto& x : o->components_)
      if (matches(*x)) {
        c = x.get();
        break;
      }
    if (c) break;
  }
  h = c;
  return c;
}

void World::claimInstanceAt(size_t slot, Component* c) {
  if (slot >= instances_.size()) instances_.resize(slot + 1);
  instances_[slot] = c;
}

// ---- world bookkeeping ----

void World::registerObject(Object* o) {
  o->worldIndex_ = static_cast<int>(objects_.size());
  objects_.push_back(o);
}

void World::attachTree(Object* root, int sceneId) {
  std::vector<Object*> all;
  collect(root, all);
  // The whole tree is registered before anything wakes, so an awake can already find its
  // relatives.
  for (Object* o : all) {
    o->attached_ = true;
    o->sceneId_ = sceneId;
    registerObject(o);
  }
  if (!root->parent_) roots_.push_back(root);
  bool parentActive = !root->parent_ || root->parent_->activeInHierarchy_;
  if (parentActive && root->activeSelf_) activateTree(root);
}

// Runs after parent_ has changed. A former root leaves roots_, a new root joins at the end and
// keeps its scene id, and an object moved under a parent takes the parent's scene.
void World::hierarchyChanged(Object* o, Object* oldParent) {
  if (!oldParent) roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
  if (!o->parent_)
    roots_.push_back(o);
  else
    o->setSceneRecursive(o->parent_->sceneId_, false);
}

Object* World::createObject(std::string name, Object* parent) {
  auto* o = new Object(std::move(name));
  if (parent) o->setParent(parent, false);
  attachTree(o, parent ? parent->sceneId_ : sceneId_);
  return o;
}

// A copy placed inside its own original would be copied again by everything inside it that
// copies its own object (a pool of itself), without end.
bool World::refusesCopyInto(const Object& original, const Object* parent) {
  // Goes from parent up to its root, so a null parent is fine. Copying A into A/B looks at B, then
  // meets A and refuses.
  for (const Object* p = parent; p; p = p->parent_) {
    if (p != &original) continue;
    logError("cannot copy \"", original.path(), "\" into \"", parent->path(),
             "\": the copy would contain itself; point the pool or spawner at another template");
    return true;
  }
  return false;
}

Object* World::instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
  if (refusesCopyInto(original, parent)) return nullptr;
  Object* o = cloneTree(original);
  if (parent) o->setParent(parent, false);
  o->transform().setPosition(position);
  o->transform().setRotation(rotation);
  attachTree(o, parent ? parent->sceneId_ : sceneId_);
  return o;
}

Object* World::instantiate(const Object& original, Object* parent, bool worldPositionStays) {
  if (refusesCopyInto(original, parent)) return nullptr;
  Object* o = cloneTree(original);
  if (parent) {
    Vec3 p = original.transform().position();
    Quat r = original.transform().rotation();
    o->setParent(parent, false);
    if (worldPositionStays) {
      o->transform().setPosition(p);
      o->transform().setRotation(r);
    }
  }
  attachTree(o, parent ? parent->sceneId_ : sceneId_);
  return o;
}

void World::dontDestroyOnLoad(Object* o) {
  if (!o || !o->attached_) return;
  Object* root = o;
  while (root->parent_) root = root->parent_;
  if (root != o) logWarning("keeping \"", root->name(), "\" across scene loads (the root of \"", o->name(), "\")");
  // swapScene spares roots by scene id, so the whole tree moves to scene 0, not just o.
  root->setSceneRecursive(0, false);
}

// ---- activation ----

void World::activateTree(Object* o) {
  ScratchLists<Object*>::Use orderList(gWalkObjects);
  std::vector<Object*>& order = *orderList;
  // Flags first, for the whole subtree, so callbacks see a consistent hierarchy.
  auto setFlags = [&](auto& self, Object* x) -> void {
    x->activeInHierarchy_ = true;
    order.push_back(x);
    // A child switched off itself cuts off its whole subtree: with A on, B off under it and C on
    // under B, only A is listed.
    for (Object* c : x->children_)
      if (c->activeSelf_) self(self, c);
  };
  setFlags(setFlags, o);
  ScratchLists<ObjRef>::Use refList(gWalkRefs);
  std::vector<ObjRef>& refs = *refList;
  // Handles, because a callback may free an object further down the list; get() then gives null.
  refs.assign(order.begin(), order.end());
  for (auto& ref : refs) {
    Object* x = ref.get();
    if (!x || !x->activeInHierarchy_) continue;
    // An index, and size() read anew, because awake or onEnable may add components while this
    // runs.
    for (size_t i = 0; i < x->components_.size(); ++i) {
      Component* c = x->components_[i].get();
      if (c->pendingDestroy_) continue;
      if (!c->awoken_) {
        // Set before the call, so a nested activation from awake does not run it twice.
        c->awoken_ = true;
        guarded(*c, "awake", [&] { c->awake(); });
      }
      if (!x->activeInHierarchy_) break;
      if (c->enabled_ && !c->live_) goLive(*c);
      if (!x->activeInHierarchy_) break;
    }
  }
}

void World::deactivateTree(Object* o) {
  ScratchLists<Object*>::Use orderList(gWalkObjects);
  std::vector<Object*>& order = *orderList;
  auto clearFlags = [&](auto& self, Object* x) -> void {
    if (!x->activeInHierarchy_) return;
    x->activeInHierarchy_ = false;
    order.push_back(x);
    for (Object* c : x->children_) self(self, c);
  };
  clearFlags(clearFlags, o);
  for (Object* x : order) {
    for (size_t i = 0; i < x->components_.size(); ++i) {
      Component* c = x->components_[i].get();
      routines_.stopAll(*c);
      if (c->live_) goOffline(*c);
    }
  }
}

void World::onActivated(Object* o) { activateTree(o); }
void World::onDeactivated(Object* o) { deactivateTree(o); }

void World::componentEnabledChanged(Component& c) {
  if (!c.object_->activeInHierarchy_ || c.pendingDestroy_) return;
  if (c.enabled_ && !c.live_)
    goLive(c);
  else if (!c.enabled_ && c.live_)
    goOffline(c);
}

void World::goLive(Component& c) {
  c.live_ = true;
  listAdd(c);
  // Queued once per component: enabling, disabling and enabling again before runStarts leaves one
  // entry, and a component that has started is not queued again.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStart_.push_back(ComponentHandle(&c));
  }
  guarded(c, "onEnable", [&] { c.onEnable(); });
}

void World::goOffline(Component& c) {
  c.live_ = false;
  listRemove(c);
  guarded(c, "onDisable", [&] { c.onDisable(); });
}

void World::addComponentLive(Object& o, Component& c) {
  // On an inactive object awake waits for activateTree. The second check is for an awake that
  // switches its own object off: onEnable must then wait too.
  if (!o.activeInHierarchy_) return;
  c.awoken_ = true;
  guarded(c, "awake", [&] { c.awake(); });
  if (!o.activeInHierarchy_) return;
  componentEnabledChanged(c);
}

void World::listAdd(Component& c) {
  // Bits 0, 1 and 2 of callbacks_ stand for update, lateUpdate and fixedUpdate, as in runList.
  // With callbacks_ 5 the component joins lists 0 and 2. An index of -1 means not listed, so
  // adding twice does no harm.
  for (int k = 0; k < 3; ++k)
    if ((c.callbacks_ & (1u << k)) && c.listIndex_[k] < 0) {
      c.listIndex_[k] = static_cast<int>(lists_[k].size());
      lists_[k].push_back(&c);
    }
}

void World::listRemove(Component& c) {
  for (int k = 0; k < 3; ++k)
    if (c.listIndex_[k] >= 0) {
      // A hole, not an erase: runList may be in this list, and shifting would make it skip a
      // component.
      lists_[k][static_cast<size_t>(c.listIndex_[k])] = nullptr;
      c.listIndex_[k] = -1;
      listsDirty_ = true;
    }
}

// Closes the holes and keeps the order: from [a, null, b], b moves to slot 1, its listIndex_
// becomes 1 and the size 2. Must not run inside runList, whose index and length would no longer
// fit.
void World::compactLists() {
  if (!listsDirty_) return;
  for (int k = 0; k < 3; ++k) {
    auto& l = lists_[k];
    size_t w = 0;
    for (size_t r = 0; r < l.size(); ++r)
      if (l[r]) {
        l[w] = l[r];
        l[w]->listIndex_[k] = static_cast<int>(w);
        ++w;
      }
    l.resize(w);
  }
  listsDirty_ = false;
}

// ---- destruction ----

void World::destroy(Object* o) {
  if (!o || o->pendingDestroy_ || o->asset_) return;
  if (!o->attached_) {
    logWarning("destroy of \"", o->name(), "\", which is not in the world; ignored");
    return;
  }
  // Marks the subtree at once, so finds and runList pass over it while its memory stays valid
  // until processDestroy. Only o is queued; its children go with it in destroyNow.
  auto mark = [](auto& self, Object* x) -> void {
    x->pendingDestroy_ = true;
    for (auto& c : x->components_) c->pendingDestroy_ = true;
    for (Object* ch : x->children_) self(self, ch);
  };
  mark(mark, o);
  pendingDestroyObjects_.push_back(ObjRef(o));
}

void World::destroy(Component* c) {
  if (!c || !c->object_ || c->pendingDestroy_) return;
  if (c->object_->asset_) {
    // Removing it would change every later copy of the template.
    logWarning("destroy of ", c->typeName(), " on the template \"", c->object_->name(),
               "\" ignored; destroy it on a copy instead");
    return;
  }
  c->pendingDestroy_ = true;
  pendingDestroyComponents_.push_back(ComponentHandle(c));
}

// Works in passes over the whole tree: disable calls, destroy calls, unlinking, then the deletes.
// An onDestroy can thus still reach its relatives, and finds them offline.
void World::destroyNow(Object* o) {
  ScratchLists<Object*>::Use allList(gWalkObjects);
  std::vector<Object*>& all = *allList;
  collect(o, all);
  for (Object* x : all) {
    for (size_t i = 0; i < x->components_.size(); ++i) {
      Component* c = x->components_[i].get();
      if (c->live_) goOffline(*c);
    }
    x->activeInHierarchy_ = false;
  }
  for (Object* x : all)
    for (size_t i = 0; i < x->components_.size(); ++i) {
      Component* c = x->components_[i].get();
      routines_.stopAll(*c);
      if (c->awoken_) {
        // Cleared first so onDestroy runs once; a component that never woke gets no onDestroy.
        c->awoken_ = false;
        guarded(*c, "onDestroy", [&] { c->onDestroy(); });
      }
    }
  if (o->parent_) {
    auto& sib = o->parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
    o->parent_ = nullptr;
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
  }
  for (Object* x : all) {
    int idx = x->worldIndex_;
    // The last object fills the gap: removing index 1 of 5 puts the object from index 4 at 1, then
    // drops the last entry. The check passes over objects that were never registered.
    if (idx >= 0 && static_cast<size_t>(idx) < objects_.size() && objects_[static_cast<size_t>(idx)] == x) {
      objects_[static_cast<size_t>(idx)] = objects_.back();
      objects_[static_cast<size_t>(idx)]->worldIndex_ = idx;
      objects_.pop_back();
    }
    x->children_.clear();
  }
  for (Object* x : all) delete x;
}

// Stops after 64 rounds even if callbacks keep destroying; the rest stays queued for the next
// call. In each round components go before objects.
void World::processDestroy() {
  // Destroy calls may destroy more; loop until nothing is pending.
  for (int guard = 0; guard < 64 && (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty());
       ++guard) {
    // Copied out, not swapped: a swap would trade the pending lists' room for the scratch
    // lists', and a later walk would find a small scratch list and grow it mid-run.
    ScratchLists<ComponentHandle>::Use compList(gWalkHandles);
    std::vector<ComponentHandle>& comps = *compList;
    comps.assign(pendingDestroyComponents_.begin(), pendingDestroyComponents_.end());
    pendingDestroyComponents_.clear();
    for (auto& h : comps) {
      Component* c = h.get();
      if (!c || c->object_->pendingDestroy_) continue;  // goes with its object
      Object* o = c->object_;
      if (c->live_) goOffline(*c);
      routines_.stopAll(*c);
      if (c->awoken_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
      auto& v = o->components_;
      v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; }), v.end());
      o->componentsChanged();
    }
    ScratchLists<ObjRef>::Use objList(gWalkRefs);
    std::vector<ObjRef>& objs = *objList;
    objs.assign(pendingDestroyObjects_.begin(), pendingDestroyObjects_.end());
    pendingDestroyObjects_.clear();
    for (auto& r : objs)
      if (Object* o = r.get()) destroyNow(o);
    comps.clear();
    objs.clear();
  }
}

// ---- finding ----

Object* World::find(std::string_view path) const {
  // For "/Menu/Panel/Ok" the head is "Menu" and the rest "Panel/Ok". Roots may share a name, so a
  // root without the rest does not end the search.
  if (!path.empty() && path[0] == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (Object* r : roots_)
    if (!r->pendingDestroy_ && r->name() == head)
      if (Object* f = r->findChild(rest)) return f;
  return nullptr;
}

// The order follows objects_, where destroyNow moves the last object into a gap, so it is not
// creation order. The same holds for which object findWithTagFirst returns.
std::vector<Object*> World::findWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (Object* o : objects_)
    if (o->attached_ && o->activeInHierarchy_ && !o->pendingDestroy_ && o->tag_ == tag) out.push_back(o);
  return out;
}

Object* World::findWithTagFirst(std::string_view tag) const {
  for (Object* o : objects_)
    if (o->attached_ && o->activeInHierarchy_ && !o->pendingDestroy_ && o->tag_ == tag) return o;
  return nullptr;
}

// ---- scenes ----

void World::swapScene(const std::string& name, std::vector<Object*> staged) {
  std::vector<Object*> old;
  for (Object* r : roots_)
    if (r->sceneId_ != 0) old.push_back(r);
  for (Object* r : old) {
    r->pendingDestroy_ = true;
    destroyNow(r);
  }
  processDestroy();
  // Set before the staged trees wake, so objects made by their awake calls join the new scene.
  sceneId_ = nextSceneId_++;
  sceneName_ = name;
  for (Object* r : staged) attachTree(r, sceneId_);
  // Objects that destroyed themselves while waking (duplicates of persistent ones) go now,
  // before any of them starts.
  processDestroy();
  compactLists();
}

// ---- frame ----

void World::runStarts() {
  // Components enabled by another's start (a menu shown by the menu manager) start in the
  // same pass, after the ones already waiting, as they would before their first update.
  for (int pass = 0; pass < 16 && !pendingStart_.empty(); ++pass) {
    // The batch reuses a spare list so a frame that starts components allocates nothing.
    std::vector<ComponentHandle> pending = std::move(spareStarts_);
    pending.clear();
    // Components enabled by these starts land in the emptied pendingStart_ and get the next pass.
    // After 16 passes the rest waits for the next call.
    pending.swap(pendingStart_);
    for (auto& h : pending) {
      Component* c = h.get();
      if (!c) continue;
      // Cleared even when the component is skipped: one disabled before its start must be queued
      // again by goLive when it comes back.
      c->startQueued_ = false;
      if (c->started_ || !c->live_ || c->pendingDestroy_) continue;
      c->started_ = true;
      guarded(*c, "start", [&] { c->start(); });
    }
    pending.clear();
    spareStarts_ = std::move(pending);
  }
}

void World::runList(List list) {
  const int k = list;
  static const char* const kNames[] = {"update", "lateUpdate", "fixedUpdate"};
  auto& l = lists_[k];
  // Length fixed at the start: a component that goes live during the run joins at the end and
  // waits for the next one. Indexing keeps working when listAdd grows the vector.
  const size_t n = l.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = l[i];
    // Null is a hole left by listRemove. A component not yet started waits, so start comes before
    // its first update.
    if (!c || !c->started_ || c->pendingDestroy_) continue;
    guarded(*c, kNames[k], [&] {
      switch (k) {
        case 0: c->update(); break;
        case 1: c->lateUpdate(); break;
        default: c->fixedUpdate(); break;
      }
    });
  }
}

void World::notifyApplicationPause(bool paused) {
  // A copy, because a callback may create objects and so grow objects_; the new ones are not told.
  for (Object* o : std::vector<Object*>(objects_))
    if (o->attached_ && o->activeInHierarchy_)
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->live_) guarded(*c, "onApplicationPause", [&] { c->onApplicationPause(paused); });
      }
}

}  // namespace eng
