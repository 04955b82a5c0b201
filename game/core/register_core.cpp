/*
 * Adds the core component types to the engine's registry, each under a string name.
 */
#include "engine/core/registry.h"
#include "game/core/AccessScriptableObjects.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStats.h"
#include "game/core/ScriptDontDestory.h"
#include "game/game_types.h"
#include "game/progression/CharacterData.h"

namespace game {

void registerCoreTypes() {
  auto& r = eng::Registry::get();
  // The strings are spelled exactly like the classes, odd spellings included. Anything that looks
  // a type up by name depends on them, so keep them when renaming a class.
  r.add<GameStats>("GameStats");
  r.add<GameManager>("GameManager");
  r.add<ScriptDontDestory>("ScriptDontDestory");
  r.add<DoNotDistroy>("DoNotDistroy");
  r.add<DestroyOnStart>("DestroyOnStart");
  r.add<DataManager>("DataManager");
  r.add<CharacterData>("CharacterData");
  r.add<AccessScriptableObjects>("AccessScriptableObjects");
}

}  // namespace game
