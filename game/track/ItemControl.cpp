/*
 * Runs an item's short life: InitBullet switches the collider on and calls DestroyItem, which
 * queues a wait and starts SelfDestruction to sit it out and destroy the object. The texture calls
 * are independent of this.
 */
#include "game/track/ItemControl.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"

namespace game {

void ItemControl::InitBullet() {
  if (eng::Collider* c = coll.get()) c->setEnabled(true);
  DestroyItem(waitTime);
}

void ItemControl::DestroyItem(float wait) {
  // The routine is started by name without an argument, so its wait travels through this queue and
  // must be in it before the start.
  pendingWaits_.push_back(wait);
  startRoutine("SelfDestruction");
}

eng::Routine ItemControl::SelfDestruction() {
  // Started directly, without DestroyItem, the routine finds the queue empty and falls back on
  // waitTime.
  float wait = waitTime;
  if (!pendingWaits_.empty()) {
    wait = pendingWaits_.front();
    pendingWaits_.pop_front();
  }
  co_await eng::WaitSeconds{wait};
  if (eng::Collider* c = coll.get()) c->setEnabled(false);
  eng::Engine::get().destroy(&object());
}

void ItemControl::ChangeTexture(int idx) {
  eng::MeshRenderer* r = mat.get();
  if (!r || tex.empty()) {
    eng::logWarning("ItemControl on \"", object().path(), "\": no renderer or no textures to change to");
    return;
  }
  // An index outside the list picks the first texture: with 3 textures, both -1 and 3 become 0.
  if (idx < 0 || static_cast<size_t>(idx) >= tex.size()) idx = 0;
  r->sharedMaterial().mainTexture = tex[static_cast<size_t>(idx)];
}

void ItemControl::ChangeTextureRandom() { ChangeTexture(eng::rng().range(0, static_cast<int>(tex.size()))); }

void ItemControl::describe(eng::TypeBuilder<ItemControl>& t) {
  t.field("mat", &ItemControl::mat)
      .field("tex", &ItemControl::tex)
      .field("coll", &ItemControl::coll)
      .field("waitTime", &ItemControl::waitTime)
      .method("InitBullet", &ItemControl::InitBullet)
      .method("DestroyItem", &ItemControl::DestroyItem)
      .method("ChangeTexture", &ItemControl::ChangeTexture)
      .method("ChangeTextureRandom", &ItemControl::ChangeTextureRandom)
      .routine("SelfDestruction", &ItemControl::SelfDestruction);
}

}  // namespace game
