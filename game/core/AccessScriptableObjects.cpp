/*
 * Sets isPlayerBuy on the referenced character record at start, whatever its earlier value;
 * without a record it logs a warning and changes nothing.
 */
#include "game/core/AccessScriptableObjects.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace game {

void AccessScriptableObjects::start() {
  if (CharacterData* p = player.get())
    p->isPlayerBuy = true;
  else
    eng::logWarning("AccessScriptableObjects on \"", object().path(), "\" has no character record; skipped");
}

void AccessScriptableObjects::describe(eng::TypeBuilder<AccessScriptableObjects>& t) {
  t.field("player", &AccessScriptableObjects::player);
}

}  // namespace game
