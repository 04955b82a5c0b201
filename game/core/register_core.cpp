#include "engine/scene/registry.h"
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
  r.add<GameStats>("GameStats");
  r.add<GameManager>("GameManager")
      .field("gameStats", &GameManager::gameStats)
      .field("platformCurveAmount", &GameManager::platformCurveAmount)
      .field("powerDuration", &GameManager::powerDuration)
      .field("unicronPowerDuration", &GameManager::unicronPowerDuration)
      .field("lanePositions", &GameManager::lanePositions)
      .field("jumpHeight", &GameManager::jumpHeight)
      .field("gravity", &GameManager::gravity)
      .field("jetPackHeight", &GameManager::jetPackHeight)
      .field("playerStartSpeed", &GameManager::playerStartSpeed)
      .field("speedBoostDueToJetPack", &GameManager::speedBoostDueToJetPack)
      .field("playerLeftRightSpeed", &GameManager::playerLeftRightSpeed)
      .field("gapBetweenCoins", &GameManager::gapBetweenCoins)
      .field("numberOfUpperCoins", &GameManager::numberOfUpperCoins)
      .field("initialState", &GameManager::initialState)
      .method("PushMenu", &GameManager::PushMenu);
  r.add<ScriptDontDestory>("ScriptDontDestory")
      .field("checkFromGameOver", &ScriptDontDestory::checkFromGameOver)
      .field("rateUsCounter", &ScriptDontDestory::rateUsCounter)
      .field("saveMeCoins", &ScriptDontDestory::saveMeCoins)
      .field("isDailyTaskComplete", &ScriptDontDestory::isDailyTaskComplete);
  r.add<DoNotDistroy>("DoNotDistroy");
  r.add<DestroyOnStart>("DestroyOnStart");
  r.add<DataManager>("DataManager")
      .field("lastDay", &DataManager::lastDay)
      .field("isChallengeCompletePrefs", &DataManager::isChallengeCompletePrefs)
      .field("_currentAlphabetIndex", &DataManager::_currentAlphabetIndex)
      .field("_IsAlphabetPick", &DataManager::_IsAlphabetPick)
      .field("GetCurrentChallenge", &DataManager::GetCurrentChallenge);
  r.add<CharacterData>("CharacterData")
      .field("characterName", &CharacterData::characterName)
      .field("texture", &CharacterData::texture)
      .field("cost", &CharacterData::cost)
      .field("isPlayerBuy", &CharacterData::isPlayerBuy);
  r.add<AccessScriptableObjects>("AccessScriptableObjects").field("player", &AccessScriptableObjects::player);
}

}  // namespace game
