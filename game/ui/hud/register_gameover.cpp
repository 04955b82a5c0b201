#include "engine/scene/registry.h"
#include "game/game_types.h"
#include "game/ui/hud/GameOverPannel.h"
#include "game/ui/hud/_Timer.h"

namespace game {

void registerGameOverTypes() {
  auto& r = eng::Registry::get();
  r.add<GameOverPannel>("GameOverPannel")
      .base<BaseMenu>()
      .field("videoAdsPopUp", &GameOverPannel::videoAdsPopUp)
      .field("saveMePanel", &GameOverPannel::saveMePanel)
      .field("Coin2XBtn", &GameOverPannel::Coin2XBtn)
      .field("gameOverPanel", &GameOverPannel::gameOverPanel)
      .field("notEnoughCoin", &GameOverPannel::notEnoughCoin)
      .field("rateUsPop", &GameOverPannel::rateUsPop)
      .field("scoreText", &GameOverPannel::scoreText)
      .field("coinText", &GameOverPannel::coinText)
      .field("saveCoinText", &GameOverPannel::saveCoinText)
      .field("savemetotalCoinText", &GameOverPannel::savemetotalCoinText)
      .field("timerText", &GameOverPannel::timerText)
      .field("coinsNumber", &GameOverPannel::coinsNumber)
      .field("saveMeBtn", &GameOverPannel::saveMeBtn)
      .field("Loading", &GameOverPannel::Loading)
      .field("popup2x", &GameOverPannel::popup2x)
      .method("SaveCallBack", &GameOverPannel::SaveCallBack)
      .method("RewardedBtnClick", &GameOverPannel::RewardedBtnClick)
      .method("rewardedVideo2xbtn", &GameOverPannel::rewardedVideo2xbtn)
      .method("doubleReward2xbtn", &GameOverPannel::doubleReward2xbtn)
      .method("OnNoClicked", &GameOverPannel::OnNoClicked)
      .method("ReStart", &GameOverPannel::ReStart)
      .method("HomeCallBack", &GameOverPannel::HomeCallBack)
      .method("rateUsYesCallBack", &GameOverPannel::rateUsYesCallBack)
      .method("rateUsNoCallBack", &GameOverPannel::rateUsNoCallBack)
      .method("disableAdsPopUp", &GameOverPannel::disableAdsPopUp)
      .method("RewardAdAvailable", &GameOverPannel::RewardAdAvailable)
      .method("HidePopUp", &GameOverPannel::HidePopUp)
      .method("PlayerSaveFunc", &GameOverPannel::PlayerSaveFunc)
      .method("gameOverPannelFunc", &GameOverPannel::gameOverPannelFunc)
      .routine("WaitTimer", &GameOverPannel::WaitTimer)
      .routine("OnRestartAfterLoading", &GameOverPannel::OnRestartAfterLoading)
      .routine("GotoNext", &GameOverPannel::GotoNext);
  r.add<_Timer>("_Timer").field("timerText", &_Timer::timerText).method("UpdateTimer", &_Timer::UpdateTimer);
}

}  // namespace game
