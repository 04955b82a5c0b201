#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/colliders.h"

namespace eng {

namespace {
// A body that jumps further than this in one step was placed, not moved: no sweep.
constexpr float kTeleportDistance = 10.0f;

Vec3 centre(const Aabb& b) { return (b.min + b.max) * 0.5f; }
bool same(const Aabb& a, const Aabb& b) { return a.min == b.min && a.max == b.max; }

void deliver(Object& to, Collider& other) {
  auto& comps = to.components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->isActiveAndEnabled()) continue;
    try {
      c->onTriggerEnter(other);
    } catch (const std::exception& e) {
      logError("trigger contact of ", c->typeName(), " on \"", to.name(), "\" threw: ", e.what());
    } catch (...) {
      logError("trigger contact of ", c->typeName(), " on \"", to.name(), "\" threw an unknown exception");
    }
  }
}
}  // namespace

void PhysicsWorld::add(Collider* c) {
  if (c->worldIndex >= 0) return;
  c->worldIndex = static_cast<int>(slots_.size());
  slots_.push_back({c, &c->transform(), 0, {}, nullptr, true, false, false, true, c->isController(), false});
  swept_.emplace_back();
  if (!c->isTrigger && !c->isController()) addSolid(c);
  reserveStepLists();
}

// The lists a step fills hold at most one entry per volume (the contacts, in practice, far
// fewer), so they get room for every volume when one arrives: a step allocates nothing.
void PhysicsWorld::reserveStepLists() {
  const size_t n = slots_.capacity();
  if (bodies_.capacity() >= n) return;
  for (std::vector<size_t>* v : {&bodies_, &movedBodies_, &movedOthers_, &candidates_}) v->reserve(n);
  bodyObjects_.reserve(n);
  contacts_.reserve(n);
  current_.reserve(n);
  enters_.reserve(n);
}

void PhysicsWorld::remove(Collider* c) {
  int i = c->worldIndex;
  if (i < 0 || static_cast<size_t>(i) >= slots_.size() || slots_[static_cast<size_t>(i)].c != c) return;
  slots_[static_cast<size_t>(i)] = slots_.back();
  slots_[static_cast<size_t>(i)].c->worldIndex = i;
  slots_.pop_back();
  swept_[static_cast<size_t>(i)] = swept_.back();
  swept_.pop_back();
  c->worldIndex = -1;
  removeSolid(c);
  // A volume that comes back later starts its contacts afresh.
  contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), [c](const Contact& k) { return k.a == c || k.b == c; }),
                  contacts_.end());
}

void PhysicsWorld::bodyStarted(Component& body) {
  const Object* o = &body.object();
  bodyObjects_.insert(std::upper_bound(bodyObjects_.begin(), bodyObjects_.end(), o), o);
  bodiesChangedAt(*o);
}

void PhysicsWorld::bodyStopped(Component& body) {
  const Object* o = &body.object();
  auto at = std::lower_bound(bodyObjects_.begin(), bodyObjects_.end(), o);
  if (at != bodyObjects_.end() && *at == o) bodyObjects_.erase(at);
  bodiesChangedAt(*o);
}

bool PhysicsWorld::holdsBody(const Object& o) const {
  return std::binary_search(bodyObjects_.begin(), bodyObjects_.end(), &o);
}

// Only the volumes at or below the object can have a different body now.
void PhysicsWorld::bodiesChangedAt(const Object& o) {
  for (auto& comp : o.components())
    if (auto* c = dynamic_cast<Collider*>(comp.get())) {
      c->forgetBody();
      const auto i = static_cast<size_t>(c->worldIndex);
      if (c->worldIndex >= 0 && i < slots_.size() && slots_[i].c == c) slots_[i].bodyStale = true;
    }
  for (const Object* child : o.children()) bodiesChangedAt(*child);
}

// The solid list keeps the colliders' order of arrival, which controller moves see.
void PhysicsWorld::addSolid(Collider* c) {
  if (c->solidIndex >= 0) return;
  c->solidIndex = static_cast<int>(solids_.size());
  solids_.push_back(c);
}

void PhysicsWorld::removeSolid(Collider* c) {
  if (c->solidIndex < 0) return;
  solids_.erase(solids_.begin() + c->solidIndex);
  for (size_t k = static_cast<size_t>(c->solidIndex); k < solids_.size(); ++k) solids_[k]->solidIndex = static_cast<int>(k);
  c->solidIndex = -1;
}

void PhysicsWorld::solidsNear(const Aabb& box, const Collider* except, std::vector<Collider*>& out) {
  for (Collider* c : solids_) {
    if (c == except || c->isTrigger) continue;
    if (c->bounds().overlaps(box)) out.push_back(c);
  }
}

// One pair, `owner` being a body: a contact now, and a new one when it was none before.
void PhysicsWorld::test(size_t owner, size_t other) {
  const Slot& ea = slots_[owner];
  const Slot& eb = slots_[other];
  if (!swept_[owner].overlaps(swept_[other])) return;
  if (!ea.c->isTrigger && !eb.c->isTrigger) return;
  if (!ea.c->reportsContacts() || !eb.c->reportsContacts()) return;
  uint64_t sa = ea.c->serial(), sb = eb.c->serial();
  Contact k{std::min(sa, sb), std::max(sa, sb), ea.c, eb.c};
  current_.push_back(k);
  if (!std::binary_search(contacts_.begin(), contacts_.end(), k))
    enters_.push_back({owner, other, ComponentHandle(ea.c), ComponentHandle(eb.c)});
}

void PhysicsWorld::step() {
  bodies_.clear();
  movedBodies_.clear();
  movedOthers_.clear();
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    Aabb& swept = swept_[i];
    // Most volumes stand still: one look at the stamp tells, and last step's box stands.
    const uint64_t stamp = s.ignoresTurns ? s.t->worldPlaceStamp() : s.t->worldStamp();
    s.moved = s.fresh || stamp != s.stamp || s.bodyStale;
    if (s.fresh || stamp != s.stamp) {
      Collider* c = s.c;
      const uint64_t placeStamp = s.ignoresTurns ? stamp : s.t->worldPlaceStamp();
      const Aabb& now = c->bounds();
      swept = now;
      if (!s.fresh && !same(s.bounds, now) && Vec3::distance(centre(s.bounds), centre(now)) < kTeleportDistance)
        swept = now.merged(s.bounds);
      s.sweptIsBounds = same(swept, now);
      s.bounds = now;
      s.ignoresTurns = c->boundsIgnoreTurns();
      s.stamp = s.ignoresTurns ? placeStamp : s.t->worldStamp();
      s.fresh = false;
      if (c->isTrigger == (c->solidIndex >= 0) && !c->isController()) {
        if (c->isTrigger)
          removeSolid(c);
        else
          addSolid(c);
      }
      s.body = c->body(placeStamp);
      s.bodyStale = false;
    } else {
      if (!s.sweptIsBounds) {
        swept = s.bounds;
        s.sweptIsBounds = true;
      }
      if (s.bodyStale) {
        s.body = s.c->body(s.t->worldPlaceStamp());
        s.bodyStale = false;
      }
    }
    // A controller can switch its contacts off and on in place: always test it again.
    if (s.controller) s.moved = true;
    if (s.body) bodies_.push_back(i);
    if (s.moved) (s.body ? movedBodies_ : movedOthers_).push_back(i);
  }

  current_.clear();
  enters_.clear();
  // Two volumes that both stood still touch as they did.
  for (const Contact& k : contacts_)
    if (!slots_[static_cast<size_t>(k.a->worldIndex)].moved && !slots_[static_cast<size_t>(k.b->worldIndex)].moved)
      current_.push_back(k);
  // Bodies that moved, against whatever is near them: one pass finds what is near any.
  candidates_.clear();
  if (!movedBodies_.empty()) {
    Aabb reach = swept_[movedBodies_[0]];
    for (size_t ia : movedBodies_) reach = reach.merged(swept_[ia]);
    for (size_t j = 0; j < swept_.size(); ++j)
      if (reach.overlaps(swept_[j])) candidates_.push_back(j);
  }
  for (size_t ia : movedBodies_) {
    const Slot& ea = slots_[ia];
    for (size_t j : candidates_) {
      if (j == ia) continue;
      const Slot& eb = slots_[j];
      if (eb.body) {
        // Never a body against its own volumes; two bodies that both moved, once.
        if (eb.body == ea.body || (eb.moved && j < ia)) continue;
        if (j < ia) {
          test(j, ia);
          continue;
        }
      }
      test(ia, j);
    }
  }
  // Volumes that moved, against the bodies that stood still.
  for (size_t m : movedOthers_)
    for (size_t ib : bodies_)
      if (!slots_[ib].moved) test(ib, m);
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
  contacts_.swap(current_);

  // In the order of a pass over the bodies, each over the volumes, as in slot order.
  std::sort(enters_.begin(), enters_.end(),
            [](const Hit& x, const Hit& y) { return x.owner != y.owner ? x.owner < y.owner : x.other < y.other; });
  // Delivery may disable or destroy volumes: each is looked up again by its handle.
  for (const Hit& h : enters_) {
    auto* a = static_cast<Collider*>(h.a.get());
    auto* b = static_cast<Collider*>(h.b.get());
    if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
    deliver(a->object(), *b);
    if (Component* body = a->body(); body && &body->object() != &a->object()) deliver(body->object(), *b);
    if (!a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
    deliver(b->object(), *a);
    if (Component* body = b->body(); body && &body->object() != &b->object()) deliver(body->object(), *a);
  }
}

}  // namespace eng
