#include "engine/physics/physics_world.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"

namespace eng {

namespace {
// A body that jumps further than this in one step was placed, not moved: no sweep.
constexpr float kTeleportDistance = 10.0f;

Vec3 centre(const Aabb& b) { return (b.min + b.max) * 0.5f; }

void deliver(Object& to, Collider& other) {
  auto& comps = to.components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->isActiveAndEnabled()) continue;
    try {
      c->onTriggerEnter(other);
    } catch (const std::exception& e) {
      logError("trigger contact of ", c->typeName(), " on \"", to.name(), "\" threw: ", e.what());
    }
  }
}
}  // namespace

void PhysicsWorld::add(Collider* c) {
  if (c->worldIndex >= 0) return;
  c->worldIndex = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
}

void PhysicsWorld::remove(Collider* c) {
  int i = c->worldIndex;
  if (i < 0 || static_cast<size_t>(i) >= colliders_.size() || colliders_[static_cast<size_t>(i)] != c) return;
  colliders_[static_cast<size_t>(i)] = colliders_.back();
  colliders_[static_cast<size_t>(i)]->worldIndex = i;
  colliders_.pop_back();
  c->worldIndex = -1;
  // A volume that comes back later starts its contacts afresh.
  uint64_t s = c->serial();
  for (auto it = contacts_.begin(); it != contacts_.end();)
    if (it->a == s || it->b == s)
      it = contacts_.erase(it);
    else
      ++it;
}

void PhysicsWorld::solidsNear(const Aabb& box, const Collider* except, std::vector<Collider*>& out) {
  for (Collider* c : colliders_) {
    if (c == except || c->isTrigger || dynamic_cast<CharacterController*>(c)) continue;
    if (c->bounds().overlaps(box)) out.push_back(c);
  }
}

void PhysicsWorld::step() {
  struct Entry {
    Collider* c;
    Aabb swept;
    Component* body;
  };
  std::vector<Entry> entries;
  entries.reserve(colliders_.size());
  std::vector<size_t> bodies;
  for (Collider* c : colliders_) {
    const Aabb& now = c->bounds();
    Aabb swept = now;
    if (c->hasLastStep && Vec3::distance(centre(c->lastStepBounds), centre(now)) < kTeleportDistance)
      swept = now.merged(c->lastStepBounds);
    c->lastStepBounds = now;
    c->hasLastStep = true;
    Component* b = c->body();
    if (b) bodies.push_back(entries.size());
    entries.push_back({c, swept, b});
  }

  struct Hit {
    ComponentHandle a, b;
  };
  std::vector<Hit> enters;
  std::unordered_set<PairKey, PairHash> current;
  for (size_t bi = 0; bi < bodies.size(); ++bi) {
    Entry& ea = entries[bodies[bi]];
    if (!ea.c->reportsContacts()) continue;
    for (size_t j = 0; j < entries.size(); ++j) {
      Entry& eb = entries[j];
      if (eb.c == ea.c) continue;
      if (eb.body) {
        // Two bodies: count the pair once, and never a body against its own volumes.
        if (eb.body == ea.body || j < bodies[bi]) continue;
      }
      if (!ea.c->isTrigger && !eb.c->isTrigger) continue;
      if (!eb.c->reportsContacts()) continue;
      if (!ea.swept.overlaps(eb.swept)) continue;
      uint64_t sa = ea.c->serial(), sb = eb.c->serial();
      PairKey k{std::min(sa, sb), std::max(sa, sb)};
      current.insert(k);
      if (!contacts_.count(k)) enters.push_back({ComponentHandle(ea.c), ComponentHandle(eb.c)});
    }
  }
  contacts_.swap(current);

  for (auto& h : enters) {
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
