#include "engine/scene/registry.h"
#include "game/game_types.h"
#include "game/ui/screens/AutoLoadNextScene.h"
#include "game/ui/screens/ExitMenuScript.h"
#include "game/ui/screens/FrontEndFlags.h"
#include "game/ui/screens/HighScorePanelScript.h"
#include "game/ui/screens/MainMenuScreen.h"
#include "game/ui/screens/MoreGames.h"
#include "game/ui/screens/MyButtonScript.h"
#include "game/ui/screens/PauseScreenScript.h"
#include "game/ui/screens/PrivacyLink.h"
#include "game/ui/screens/TutorialCues.h"
#include "game/ui/screens/TutorialManager.h"
#include "game/ui/screens/loading_tips_manager.h"

namespace game {

void registerScreenTypes() {
  auto& r = eng::Registry::get();
  r.add<MainMenuScreen>("MainMenuScreen")
      .base<BaseMenu>()
      .field("lifeTimecoins", &MainMenuScreen::lifeTimecoins)
      .field("btns", &MainMenuScreen::btns)
      .field("_SoundImage", &MainMenuScreen::_SoundImage)
      .field("_SoundOffSprite", &MainMenuScreen::_SoundOffSprite)
      .field("_SoundOnSprite", &MainMenuScreen::_SoundOnSprite)
      .field("mainitmes", &MainMenuScreen::mainitmes)
      .field("highScoretext", &MainMenuScreen::highScoretext)
      .field("videoAdsPopUp", &MainMenuScreen::videoAdsPopUp)
      .field("playerSelect", &MainMenuScreen::playerSelect)
      .field("doulbeTapClick", &MainMenuScreen::doulbeTapClick)
      .field("doulbeBuyerBtn", &MainMenuScreen::doulbeBuyerBtn)
      .field("doubleTapStoreBtn", &MainMenuScreen::doubleTapStoreBtn)
      .field("missionBtn", &MainMenuScreen::missionBtn)
      .field("dailyChallengeBtn", &MainMenuScreen::dailyChallengeBtn)
      .field("missionCompleteSplash", &MainMenuScreen::missionCompleteSplash)
      .field("doneParticle", &MainMenuScreen::doneParticle)
      .field("unicornPurchaseNo", &MainMenuScreen::unicornPurchaseNo)
      .field("CurrentPlayerActive", &MainMenuScreen::CurrentPlayerActive)
      .field("bodyTexture", &MainMenuScreen::bodyTexture)
      .field("SettingsPopup", &MainMenuScreen::SettingsPopup)
      .field("GDPRPopup", &MainMenuScreen::GDPRPopup)
      .field("AccetptButton", &MainMenuScreen::AccetptButton)
      .field("AfterAccetpt", &MainMenuScreen::AfterAccetpt)
      .field("OkButton", &MainMenuScreen::OkButton)
      .field("AfterOk", &MainMenuScreen::AfterOk)
      .field("Loading", &MainMenuScreen::Loading)
      .field("popup2x", &MainMenuScreen::popup2x)
      .method("PlayButtonClicked", &MainMenuScreen::PlayButtonClicked)
      .method("GotoGamePlay", &MainMenuScreen::GotoGamePlay)
      .method("closePlayOffer", &MainMenuScreen::closePlayOffer)
      .method("HideBannerAds", &MainMenuScreen::HideBannerAds)
      .method("RewardedBtnClick2x", &MainMenuScreen::RewardedBtnClick2x)
      .method("RewardedAfterVideoBtnClick2x", &MainMenuScreen::RewardedAfterVideoBtnClick2x)
      .method("RewardedBtnClick", &MainMenuScreen::RewardedBtnClick)
      .method("RewardAfterVideo", &MainMenuScreen::RewardAfterVideo)
      .method("StoreCallBack", &MainMenuScreen::StoreCallBack)
      .method("CharacterSelectCallBack", &MainMenuScreen::CharacterSelectCallBack)
      .method("MissionsBtnCallBack", &MainMenuScreen::MissionsBtnCallBack)
      .method("DailyChallengeBtnCallBack", &MainMenuScreen::DailyChallengeBtnCallBack)
      .method("DoubleTapPowerCallBack", &MainMenuScreen::DoubleTapPowerCallBack)
      .method("DoubleTapStoreBtnCallBack", &MainMenuScreen::DoubleTapStoreBtnCallBack)
      .method("MenuBtnCallBack", &MainMenuScreen::MenuBtnCallBack)
      .method("Sound", &MainMenuScreen::Sound)
      .method("LikeBtnCallBack", &MainMenuScreen::LikeBtnCallBack)
      .method("MoreGamesBtnCallBack", &MainMenuScreen::MoreGamesBtnCallBack)
      .method("OnWithdrawButtonClicked", &MainMenuScreen::OnWithdrawButtonClicked)
      .method("OnSettingsYesClicked", &MainMenuScreen::OnSettingsYesClicked)
      .method("OnSettingsNoClicked", &MainMenuScreen::OnSettingsNoClicked)
      .method("disableAdsPopUp", &MainMenuScreen::disableAdsPopUp)
      .method("LeaderBordCall", &MainMenuScreen::LeaderBordCall);
  r.add<FrontEndFlags>("FrontEndFlags").field("isCharcterSelectOpen", &FrontEndFlags::isCharcterSelectOpen);
  r.add<AutoLoadNextScene>("AutoLoadNextScene")
      .field("loaderSlider", &AutoLoadNextScene::loaderSlider)
      .field("ProgressText", &AutoLoadNextScene::ProgressText)
      .field("speedToLoad", &AutoLoadNextScene::speedToLoad)
      .field("GDPR_PopUp", &AutoLoadNextScene::GDPR_PopUp)
      .field("AcceptButton", &AutoLoadNextScene::AcceptButton)
      .field("AfterAccept", &AutoLoadNextScene::AfterAccept)
      .field("OkButton", &AutoLoadNextScene::OkButton)
      .field("AfterOk", &AutoLoadNextScene::AfterOk)
      .field("everything", &AutoLoadNextScene::everything)
      .field("isBannerShowed", &AutoLoadNextScene::isBannerShowed)
      .method("AcceptedButtonClicked", &AutoLoadNextScene::AcceptedButtonClicked)
      .method("OnOkButtonClicked", &AutoLoadNextScene::OnOkButtonClicked)
      .method("OnPrivacyButtonClicked", &AutoLoadNextScene::OnPrivacyButtonClicked)
      .method("GotoNext", &AutoLoadNextScene::GotoNext)
      .routine("LoadingRoutine", &AutoLoadNextScene::LoadingRoutine);
  r.add<loading_tips_manager>("loading_tips_manager")
      .field("i", &loading_tips_manager::i)
      .field("texts", &loading_tips_manager::texts)
      .field("main_text", &loading_tips_manager::main_text)
      .routine("NextTip", &loading_tips_manager::NextTip);
  r.add<MoreGames>("MoreGames")
      .method("GameClicked", &MoreGames::GameClicked)
      .method("OnMoreGamesCross", &MoreGames::OnMoreGamesCross);
  r.add<MyButtonScript>("MyButtonScript")
      .field("scriptToCall", &MyButtonScript::scriptToCall)
      .field("methodToInvoke", &MyButtonScript::methodToInvoke)
      .field("soundOnClick", &MyButtonScript::soundOnClick);
  r.add<PauseScreenScript>("PauseScreenScript")
      .method("BringItForward", &PauseScreenScript::BringItForward)
      .method("SendItBack", &PauseScreenScript::SendItBack)
      .method("ResumeButtonClicked", &PauseScreenScript::ResumeButtonClicked)
      .method("RestartButtonClicked", &PauseScreenScript::RestartButtonClicked)
      .method("MainMenuButtonClicked", &PauseScreenScript::MainMenuButtonClicked)
      .method("DestroyScreen", &PauseScreenScript::DestroyScreen);
  r.add<TutorialManager>("TutorialManager")
      .field("upArrow", &TutorialManager::upArrow)
      .field("DownArrow", &TutorialManager::DownArrow)
      .field("LeftRight", &TutorialManager::LeftRight)
      .field("isTutorialPlay", &TutorialManager::isTutorialPlay)
      .field("value", &TutorialManager::value)
      .method("JumpText", &TutorialManager::JumpText)
      .method("SlideText", &TutorialManager::SlideText)
      .method("TiltLeftRight", &TutorialManager::TiltLeftRight)
      .method("GameOver", &TutorialManager::GameOver)
      .method("TutorailOff", &TutorialManager::TutorailOff)
      .method("DisAbleText", &TutorialManager::DisAbleText);
  r.add<PrivacyLink>("PrivacyLink").method("OnPrivacyButtonClicked", &PrivacyLink::OnPrivacyButtonClicked);
  r.add<TutorialCues>("TutorialCues").field("cues", &TutorialCues::cues);
  r.add<ExitMenuScript>("ExitMenuScript")
      .base<BaseMenu>()
      .method("ExitYesCallBack", &ExitMenuScript::ExitYesCallBack)
      .method("ExitNoCallBack", &ExitMenuScript::ExitNoCallBack);
  r.add<HighScorePanelScript>("HighScorePanelScript")
      .base<BaseMenu>()
      .field("bestScoreShow", &HighScorePanelScript::bestScoreShow);
}

}  // namespace game
