#include "game/core/AccessScriptableObjects.h"

#include "engine/core/log.h"

namespace game {

void AccessScriptableObjects::start() {
  if (CharacterData* p = player.get())
    p->isPlayerBuy = true;
  else
    eng::logWarning("AccessScriptableObjects on \"", object().path(), "\" has no character record; skipped");
}

}  // namespace game
