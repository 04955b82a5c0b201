#include "engine/scene/registry.h"
#include "game/game_types.h"
#include "game/ui/screens/ConsentPopup.h"
#include "game/ui/screens/ExitMenuScript.h"
#include "game/ui/screens/FrontEndFlags.h"
#include "game/ui/screens/HighScorePanelScript.h"
#include "game/ui/screens/MainMenuScreen.h"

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
  r.add<ConsentPopup>("ConsentPopup")
      .field("GDPR_PopUp", &ConsentPopup::GDPR_PopUp)
      .field("AcceptButton", &ConsentPopup::AcceptButton)
      .field("AfterAccept", &ConsentPopup::AfterAccept)
      .field("OkButton", &ConsentPopup::OkButton)
      .field("AfterOk", &ConsentPopup::AfterOk)
      .method("AcceptedButtonClicked", &ConsentPopup::AcceptedButtonClicked)
      .method("OnOkButtonClicked", &ConsentPopup::OnOkButtonClicked)
      .method("OnPrivacyButtonClicked", &ConsentPopup::OnPrivacyButtonClicked);
  r.add<ExitMenuScript>("ExitMenuScript")
      .base<BaseMenu>()
      .method("ExitYesCallBack", &ExitMenuScript::ExitYesCallBack)
      .method("ExitNoCallBack", &ExitMenuScript::ExitNoCallBack);
  r.add<HighScorePanelScript>("HighScorePanelScript")
      .base<BaseMenu>()
      .field("bestScoreShow", &HighScorePanelScript::bestScoreShow);
}

}  // namespace game
