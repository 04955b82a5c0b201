// The main menu: balance, record, unicorn stock, the character on show, sound, the
// mission and daily-challenge pulses; its buttons start runs and open every other screen.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/handle.h"
#include "engine/core/singleton.h"
#include "engine/ui/widgets.h"
#include "game/ui/navigation/BaseMenu.h"

namespace game {

class MainMenuScreen : public BaseMenu, public eng::Singleton<MainMenuScreen> {
 public:
  static void describe(eng::TypeBuilder<MainMenuScreen>& t);

  std::vector<eng::Ref<eng::Text>> lifeTimecoins;
  std::vector<eng::Ref<eng::TweenPosition>> btns;
  eng::Ref<eng::Image> _SoundImage;
  std::string _SoundOffSprite = "icon_sound_off";
  std::string _SoundOnSprite = "icon_sound_on";
  bool isOn = false;
  eng::ObjRef mainitmes;
  eng::Ref<eng::Text> highScoretext;
  eng::ObjRef videoAdsPopUp;
  std::vector<eng::ObjRef> playerSelect;
  eng::ObjRef doulbeTapClick;
  eng::ObjRef doulbeBuyerBtn;
  eng::ObjRef doubleTapStoreBtn;
  eng::ObjRef missionBtn;
  eng::ObjRef dailyChallengeBtn;
  eng::ObjRef missionCompleteSplash;
  eng::ObjRef doneParticle;
  eng::Ref<eng::Text> unicornPurchaseNo;
  std::string CurrentPlayerActive = "player_body";  // the shared material of the character
  std::vector<std::string> bodyTexture;
  bool _soundOn = true;
  eng::ObjRef SettingsPopup;
  eng::ObjRef GDPRPopup;
  eng::ObjRef AccetptButton;
  eng::ObjRef AfterAccetpt;
  eng::ObjRef OkButton;
  eng::ObjRef AfterOk;
  eng::ObjRef Loading;
  eng::ObjRef popup2x;

  void onEnable() override;
  void start() override;

  void PlayButtonClicked();
  void GotoGamePlay();
  // The 2x offer's close button and the back key over it: no run, back to the menu.
  void closePlayOffer();
  void HideBannerAds();
  void RewardedBtnClick2x();
  void RewardedAfterVideoBtnClick2x();
  void RewardedBtnClick();
  void RewardAfterVideo();
  void StoreCallBack();
  void CharacterSelectCallBack();
  void MissionsBtnCallBack();
  void DailyChallengeBtnCallBack();
  void DoubleTapPowerCallBack();
  void DoubleTapStoreBtnCallBack();
  void MenuBtnCallBack();
  void Sound();
  void LikeBtnCallBack();
  void MoreGamesBtnCallBack();
  void OnWithdrawButtonClicked();
  void OnSettingsYesClicked();
  void OnSettingsNoClicked();
  void disableAdsPopUp();
  void LeaderBordCall() {}

 private:
  void menuStart();
  void setSoundChannels(bool muted);
};

}  // namespace game
