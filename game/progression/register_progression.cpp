#include "engine/scene/registry.h"
#include "game/game_types.h"
#include "game/progression/Character_Selection.h"
#include "game/progression/DailyMissionPanelScript.h"
#include "game/progression/DoubleTapPowerController.h"
#include "game/progression/Mission.h"
#include "game/progression/MissionsPanel.h"
#include "game/progression/_DailyChallengeManager.h"
#include "game/progression/_StoreManagers.h"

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

  r.add<_StoreManagers>("_StoreManagers")
      .base<BaseMenu>()
      .field("FlyingTimeString", &_StoreManagers::FlyingTimeString)
      .field("MagnetTimeString", &_StoreManagers::MagnetTimeString)
      .field("DoubleCoinsDistanceString", &_StoreManagers::DoubleCoinsDistanceString)
      .field("firstpowerClick", &_StoreManagers::firstpowerClick)
      .field("secondPowerClick", &_StoreManagers::secondPowerClick)
      .field("thirdPowerClick", &_StoreManagers::thirdPowerClick)
      .field("fourthPowerClick", &_StoreManagers::fourthPowerClick)
      .field("fifthPowerClick", &_StoreManagers::fifthPowerClick)
      .field("sixthPowerClick", &_StoreManagers::sixthPowerClick)
      .field("fireBar", &_StoreManagers::fireBar)
      .field("MagnetBar", &_StoreManagers::MagnetBar)
      .field("DoubleCoinsBar", &_StoreManagers::DoubleCoinsBar)
      .field("storeImage", &_StoreManagers::storeImage)
      .field("magnetCoinText", &_StoreManagers::magnetCoinText)
      .field("doubleCoinText", &_StoreManagers::doubleCoinText)
      .field("jetCoinText", &_StoreManagers::jetCoinText)
      .field("lifeTimecoins", &_StoreManagers::lifeTimecoins)
      .field("doneStarParticle", &_StoreManagers::doneStarParticle)
      .field("notEnoughCoin", &_StoreManagers::notEnoughCoin)
      .field("buyButtons", &_StoreManagers::buyButtons)
      .field("maxBadges", &_StoreManagers::maxBadges)
      .field("durationTexts", &_StoreManagers::durationTexts)
      .field("unicornShop", &_StoreManagers::unicornShop)
      .method("UnicornShopCallBack", &_StoreManagers::UnicornShopCallBack)
      .method("BuyMagnet", &_StoreManagers::BuyMagnet)
      .method("BuyFlyingJet", &_StoreManagers::BuyFlyingJet)
      .method("BuyDoubleCoins", &_StoreManagers::BuyDoubleCoins)
      .method("StoreShowCallBack", &_StoreManagers::StoreShowCallBack)
      .method("CrossStoreShowCallBack", &_StoreManagers::CrossStoreShowCallBack)
      .method("CloseStoreCallBack", &_StoreManagers::CloseStoreCallBack)
      .method("CharacterSelectCallBack", &_StoreManagers::CharacterSelectCallBack)
      .method("PowerUpCallSelectCallBack", &_StoreManagers::PowerUpCallSelectCallBack)
      .method("StoreCallSelectCallBack", &_StoreManagers::StoreCallSelectCallBack)
      .method("UpdatePowerUps", &_StoreManagers::UpdatePowerUps)
      .method("ShowPopUp", &_StoreManagers::ShowPopUp)
      .method("hideDoneParticle", &_StoreManagers::hideDoneParticle);

  r.add<Character_Selection>("Character_Selection")
      .base<BaseMenu>()
      .field("playerSelect", &Character_Selection::playerSelect)
      .field("selectBtn", &Character_Selection::selectBtn)
      .field("coinBtn", &Character_Selection::coinBtn)
      .field("notEnoughCoin", &Character_Selection::notEnoughCoin)
      .field("noOfCharacter", &Character_Selection::noOfCharacter)
      .field("count", &Character_Selection::count)
      .field("bodyColor", &Character_Selection::bodyColor)
      .field("bodyTexture", &Character_Selection::bodyTexture)
      .field("character1Cost", &Character_Selection::character1Cost)
      .field("character2Cost", &Character_Selection::character2Cost)
      .field("character3Cost", &Character_Selection::character3Cost)
      .field("charcCoinText", &Character_Selection::charcCoinText)
      .field("coinText", &Character_Selection::coinText)
      .field("characterNames", &Character_Selection::characterNames)
      .field("nameText", &Character_Selection::nameText)
      .field("lockedBadge", &Character_Selection::lockedBadge)
      .field("chosenBadge", &Character_Selection::chosenBadge)
      .field("turnDegreesPerSecond", &Character_Selection::turnDegreesPerSecond)
      .field("runnerMaterial", &Character_Selection::runnerMaterial)
      .field("riderMaterials", &Character_Selection::riderMaterials)
      .method("OnButtonPress", &Character_Selection::OnButtonPress)
      .method("HomeBtn", &Character_Selection::HomeBtn)
      .method("StoreBtnCallBack", &Character_Selection::StoreBtnCallBack)
      .method("PowerUpCallSelectCallBack", &Character_Selection::PowerUpCallSelectCallBack)
      .method("ShowAd", &Character_Selection::ShowAd)
      .method("GamePlayCallBack", &Character_Selection::GamePlayCallBack)
      .method("disableNotEnoughCoin", &Character_Selection::disableNotEnoughCoin);

  r.add<Mission>("Mission")
      .field("coinsOnCompletion", &Mission::coinsOnCompletion)
      .field("coinsBtn", &Mission::coinsBtn)
      .field("tick", &Mission::tick)
      .method("MissionClick", &Mission::MissionClick)
      .method("DisalbeParticle", &Mission::DisalbeParticle);

  r.add<MissionsPanel>("MissionsPanel")
      .base<BaseMenu>()
      .field("mission", &MissionsPanel::mission)
      .method("HomeBtnCallBack", &MissionsPanel::HomeBtnCallBack);
}

}  // namespace game
