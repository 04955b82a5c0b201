#include "engine/scene/registry.h"
#include "game/core/GameManager.h"
#include "game/game_types.h"
#include "game/gameplay/AlphabetsTouchHurdle.h"
#include "game/gameplay/CoinScript.h"
#include "game/gameplay/HurdleForCoins.h"
#include "game/gameplay/MudHurdles.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/gameplay/RunnerEffect.h"
#include "game/gameplay/TouchWithHurdle.h"
#include "game/gameplay/UnicornRiders.h"
#include "game/gameplay/WaterColliderScript.h"

namespace game {

void registerGameplayTypes() {
  auto& r = eng::Registry::get();
  r.add<PlayerCollisionDetector>("PlayerCollisionDetector")
      .method("WaterDieFunc", &PlayerCollisionDetector::WaterDieFunc)
      .method("waitLetter", &PlayerCollisionDetector::waitLetter)
      .method("DisableDailyChallengePopUp", &PlayerCollisionDetector::DisableDailyChallengePopUp)
      .method("DeactiveDoulbeTapSpriteAnim", &PlayerCollisionDetector::DeactiveDoulbeTapSpriteAnim)
      .method("AIplayerPos", &PlayerCollisionDetector::AIplayerPos)
      .method("LovingMotherActive", &PlayerCollisionDetector::LovingMotherActive)
      .method("BgSoundVolumeHigh", &PlayerCollisionDetector::BgSoundVolumeHigh);
  r.add<MudHurdles>("MudHurdles");
  r.add<WaterColliderScript>("WaterColliderScript");
  r.add<TouchWithHurdle>("TouchWithHurdle");
  r.add<AlphabetsTouchHurdle>("AlphabetsTouchHurdle");
  r.add<HurdleForCoins>("HurdleForCoins");
  r.add<PlayerPowerManager>("PlayerPowerManager")
      .field("isMagnetEnabled", &PlayerPowerManager::isMagnetEnabled)
      .field("isJetpackEnabled", &PlayerPowerManager::isJetpackEnabled)
      .field("isDoubleCoinsEnabled", &PlayerPowerManager::isDoubleCoinsEnabled)
      .field("isUnicornRunPower", &PlayerPowerManager::isUnicornRunPower)
      .field("isJetPackJustTurnedOff", &PlayerPowerManager::isJetPackJustTurnedOff)
      .method("EnableMagnet", &PlayerPowerManager::EnableMagnet)
      .method("EnableJetPack", &PlayerPowerManager::EnableJetPack)
      .method("EnableDoubleCoin", &PlayerPowerManager::EnableDoubleCoin)
      .method("DisableMagnet", &PlayerPowerManager::DisableMagnet)
      .method("DisableJetPack", &PlayerPowerManager::DisableJetPack)
      .method("DisableDoubleCoin", &PlayerPowerManager::DisableDoubleCoin)
      .method("DisableMagnetText", &PlayerPowerManager::DisableMagnetText)
      .method("Disable2xText", &PlayerPowerManager::Disable2xText)
      .method("UniCornHide", &PlayerPowerManager::UniCornHide)
      .method("DisableUnicornRun", &PlayerPowerManager::DisableUnicornRun)
      .method("resetRunAnim", &PlayerPowerManager::resetRunAnim);
  r.add<CoinScript>("CoinScript")
      .field("speed", &CoinScript::speed)
      .field("moveCoinTowardsPlayer", &CoinScript::moveCoinTowardsPlayer);
  r.add<UnicornRiders>("UnicornRiders").field("riders", &UnicornRiders::riders);
  r.add<RunnerEffect>("RunnerEffect")
      .field("target", &RunnerEffect::target)
      .field("offset", &RunnerEffect::offset)
      .field("lifeSeconds", &RunnerEffect::lifeSeconds)
      .method("Hide", &RunnerEffect::Hide);
  // The unicorn run's steps live on GameManager.
  r.extend<GameManager>()
      .method("UnicornActiveOnDoubleTap", &GameManager::UnicornActiveOnDoubleTap)
      .method("girlsSittingOnUnicornAnim", &GameManager::girlsSittingOnUnicornAnim)
      .method("DisableUnicornRun", &GameManager::DisableUnicornRun);
}

}  // namespace game
