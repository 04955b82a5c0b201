#include "engine/scene/registry.h"
#include "game/game_types.h"
#include "game/ui/hud/GamePlayGUI.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/hud/HudController.h"
#include "game/ui/hud/Timer.h"
#include "game/ui/hud/UnicornRunHint.h"
#include "game/ui/navigation/BaseMenu.h"

namespace game {

void registerHudTypes() {
  auto& r = eng::Registry::get();
  r.add<UnicornRunHint>("UnicornRunHint").field("showSeconds", &UnicornRunHint::showSeconds).method("Hide", &UnicornRunHint::Hide);
  r.add<GamePlayManager>("GamePlayManager")
      .field("mainCanvas", &GamePlayManager::mainCanvas)
      .field("mainCamera", &GamePlayManager::mainCamera)
      .field("player", &GamePlayManager::player)
      .field("aiPlayer", &GamePlayManager::aiPlayer)
      .field("playerSaveParticle", &GamePlayManager::playerSaveParticle)
      .field("player3", &GamePlayManager::player3)
      .field("unicornGirls", &GamePlayManager::unicornGirls)
      .method("GameIsOver", &GamePlayManager::GameIsOver)
      .method("StartGame", &GamePlayManager::StartGame)
      .method("PlayerColider", &GamePlayManager::PlayerColider)
      .method("Collider", &GamePlayManager::Collider);
  r.add<GamePlayGUI>("GamePlayGUI")
      .field("score", &GamePlayGUI::score)
      .field("coinsCollected", &GamePlayGUI::coinsCollected)
      .field("highScoreText", &GamePlayGUI::highScoreText)
      .field("scoreText", &GamePlayGUI::scoreText)
      .field("coinText", &GamePlayGUI::coinText)
      .field("oneTimeShowHighScoreText", &GamePlayGUI::oneTimeShowHighScoreText)
      .field("speedCheck1", &GamePlayGUI::speedCheck1)
      .field("speedCheck2", &GamePlayGUI::speedCheck2)
      .field("speedCheck3", &GamePlayGUI::speedCheck3)
      .field("speedCheck4", &GamePlayGUI::speedCheck4)
      .method("OnCoinCollected", &GamePlayGUI::OnCoinCollected)
      .method("ShowGameOverPopup", &GamePlayGUI::ShowGameOverPopup)
      .method("highScoreShow", &GamePlayGUI::highScoreShow);
  r.add<HudController>("HudController")
      .base<BaseMenu>()
      .field("fillBar", &HudController::fillBar)
      .field("doubleTapPowerBar", &HudController::doubleTapPowerBar)
      .field("doubleTapPower", &HudController::doubleTapPower)
      .field("doubleTapSpriteAnim", &HudController::doubleTapSpriteAnim)
      .field("text2x", &HudController::text2x)
      .field("magnetText", &HudController::magnetText)
      .field("pausePanel", &HudController::pausePanel)
      .field("doubleTapGamePlayIcon", &HudController::doubleTapGamePlayIcon)
      .field("numberofUnicornIcon", &HudController::numberofUnicornIcon)
      .field("dailyChallengePopUp", &HudController::dailyChallengePopUp)
      .field("powerUp", &HudController::powerUp)
      .field("pauseTimer", &HudController::pauseTimer)
      .field("wordPannel", &HudController::wordPannel)
      .field("unicronPurchaseNo", &HudController::unicronPurchaseNo)
      .field("Loading", &HudController::Loading)
      .field("popup2x", &HudController::popup2x)
      .method("ShowMagnetPowerUpBar", &HudController::ShowMagnetPowerUpBar)
      .method("ShowDoubleCoinsPowerUpBar", &HudController::ShowDoubleCoinsPowerUpBar)
      .method("ShowFlyingPowerUpBar", &HudController::ShowFlyingPowerUpBar)
      .method("ShowDoubleTapPowerUpBar", &HudController::ShowDoubleTapPowerUpBar)
      .method("DoubleTapSavePlayer", &HudController::DoubleTapSavePlayer)
      .method("DoubleTapBuyerPopUpActive", &HudController::DoubleTapBuyerPopUpActive)
      .method("PauseCallBack", &HudController::PauseCallBack)
      .method("ResumeCallBack", &HudController::ResumeCallBack)
      .method("HomeCallBack", &HudController::HomeCallBack)
      .method("ReStart", &HudController::ReStart)
      .method("OnNoClicked", &HudController::OnNoClicked)
      .method("RewardedBtnClick2x", &HudController::RewardedBtnClick2x)
      .method("RewardedAfterVideoBtnClick2x", &HudController::RewardedAfterVideoBtnClick2x)
      .method("BlinkNumberOfUnicorns", &HudController::BlinkNumberOfUnicorns)
      .method("HideNumberofUnicorn", &HudController::HideNumberofUnicorn)
      .method("DisableDoubleTapIcon", &HudController::DisableDoubleTapIcon)
      .method("Open2xOffer", &HudController::Open2xOffer)
      .method("FogEnable", &HudController::FogEnable)
      .method("PowerUpCreate", &HudController::PowerUpCreate)
      .method("PlayerCollider", &HudController::PlayerCollider)
      .method("HideDoubleTapIcon", &HudController::HideDoubleTapIcon)
      .routine("AfterLoadingHome", &HudController::AfterLoadingHome)
      .routine("AfterLoadingRestart", &HudController::AfterLoadingRestart);
  r.add<Timer>("Timer")
      .field("videoAdsPopUp", &Timer::videoAdsPopUp)
      .field("rewardforCoinCheck", &Timer::rewardforCoinCheck)
      .method("StartTimer", &Timer::StartTimer)
      .method("disableAdsPopUp", &Timer::disableAdsPopUp)
      .method("RewardedBtnClick", &Timer::RewardedBtnClick)
      .method("RewardAfterVideoForCoins", &Timer::RewardAfterVideoForCoins);
}

}  // namespace game
