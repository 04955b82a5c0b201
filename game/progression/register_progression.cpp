#include "engine/scene/registry.h"
#include "game/game_types.h"
#include "game/progression/DailyMissionPanelScript.h"
#include "game/progression/DoubleTapPowerController.h"
#include "game/progression/_DailyChallengeManager.h"

namespace game {

void registerProgressionTypes() {
  auto& r = eng::Registry::get();
  r.add<DoubleTapPowerController>("DoubleTapPowerController")
      .field("coinsText", &DoubleTapPowerController::coinsText)
      .field("doublePowerText", &DoubleTapPowerController::doublePowerText)
      .field("notEnoghCoins", &DoubleTapPowerController::notEnoghCoins)
      .field("coinBtn", &DoubleTapPowerController::coinBtn)
      .method("DoubleTapBuyerCallBack", &DoubleTapPowerController::DoubleTapBuyerCallBack)
      .method("CloseNotEnoughCoinDisable", &DoubleTapPowerController::CloseNotEnoughCoinDisable)
      .method("StoreBtnCallback", &DoubleTapPowerController::StoreBtnCallback)
      .method("closeDoubleTapPopUp", &DoubleTapPowerController::closeDoubleTapPopUp);
  r.add<_DailyChallengeManager>("_DailyChallengeManager")
      .field("_AllWords", &_DailyChallengeManager::_AllWords)
      .field("DailyChallengeText_Image", &_DailyChallengeManager::DailyChallengeText_Image)
      .field("pauseImagesChanges", &_DailyChallengeManager::pauseImagesChanges)
      .field("timerPanel", &_DailyChallengeManager::timerPanel)
      .field("dailyChallengePanel", &_DailyChallengeManager::dailyChallengePanel)
      .method("Init_Challenge", &_DailyChallengeManager::Init_Challenge)
      .method("Initialize_Challenge_Data", &_DailyChallengeManager::Initialize_Challenge_Data);
  r.add<DailyMissionPanelScript>("DailyMissionPanelScript")
      .base<BaseMenu>()
      .field("lockbtn", &DailyMissionPanelScript::lockbtn)
      .field("rewardBtn", &DailyMissionPanelScript::rewardBtn)
      .field("rewardText", &DailyMissionPanelScript::rewardText)
      .field("coinImage", &DailyMissionPanelScript::coinImage)
      .field("doneTick", &DailyMissionPanelScript::doneTick)
      .method("rewardBtnClick", &DailyMissionPanelScript::rewardBtnClick)
      .method("CloseDailyChallengeBtn", &DailyMissionPanelScript::CloseDailyChallengeBtn)
      .method("RewardGain", &DailyMissionPanelScript::RewardGain)
      .method("DisalbeParticle", &DailyMissionPanelScript::DisalbeParticle);
}

}  // namespace game
