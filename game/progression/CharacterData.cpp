/*
 * Ties the four fields of a character record to the names under which the engine's type builder
 * knows them.
 */
#include "game/progression/CharacterData.h"

#include "engine/core/registry.h"

namespace game {

void CharacterData::describe(eng::TypeBuilder<CharacterData>& t) {
  t.field("characterName", &CharacterData::characterName)
      .field("texture", &CharacterData::texture)
      .field("cost", &CharacterData::cost)
      .field("isPlayerBuy", &CharacterData::isPlayerBuy);
}

}  // namespace game
